#pragma once

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>

#include <string>

/** A VST3 module opened the way a Linux host opens it.

    The constructor loads the shared library, enters it through "ModuleEntry" and asks
    "GetPluginFactory" for the factory; the destructor releases the factory, leaves the module
    through "ModuleExit" and unloads it. A module that cannot be opened has no factory.
*/
class Vst3Module final
{
public:
    explicit Vst3Module (const std::string& libraryPath);
    ~Vst3Module();

    Vst3Module (const Vst3Module&) = delete;
    Vst3Module& operator= (const Vst3Module&) = delete;

    /** The address of an exported symbol, or null. */
    void* exported (const char* name) const;

    Steinberg::IPluginFactory* factory() const { return pluginFactory.get(); }

private:
    void* library = nullptr;
    bool entered = false;
    Steinberg::IPtr<Steinberg::IPluginFactory> pluginFactory;
};
