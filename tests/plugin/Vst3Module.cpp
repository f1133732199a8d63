/*
 * Opens a VST3 shared library with dlopen, enters it through ModuleEntry and takes its plug-in
 * factory; the destructor undoes these steps in reverse order. The entered flag ties the steps
 * together, so ModuleExit is called only to match a successful entry.
 */
#include "Vst3Module.h"

#include <dlfcn.h>

namespace
{
using ModuleEntryFunction = bool (*) (void*);
using ModuleExitFunction = bool (*)();
using GetPluginFactoryFunction = Steinberg::IPluginFactory* (*)();
}

Vst3Module::Vst3Module (const std::string& libraryPath)
    : library (dlopen (libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (library == nullptr)
        return;

    auto* moduleEntry = reinterpret_cast<ModuleEntryFunction> (exported ("ModuleEntry"));
    entered = moduleEntry != nullptr && moduleEntry (library);

    // The factory is asked for only after a successful entry; owned adopts the returned reference
    // without adding one, so releasing pluginFactory balances it.
    if (auto* getPluginFactory = reinterpret_cast<GetPluginFactoryFunction> (exported ("GetPluginFactory")); entered && getPluginFactory != nullptr)
        pluginFactory = Steinberg::owned (getPluginFactory());
}

Vst3Module::~Vst3Module()
{
    // The factory lives in the module's code, so it goes before the module is left.
    pluginFactory = nullptr;

    if (auto* moduleExit = reinterpret_cast<ModuleExitFunction> (exported ("ModuleExit")); entered && moduleExit != nullptr)
        moduleExit();

    if (library != nullptr)
        dlclose (library);
}

void* Vst3Module::exported (const char* name) const
{
    return library != nullptr ? dlsym (library, name) : nullptr;
}
