#!/usr/bin/env bash
# Uses the built standalone program the way a person does: starts it on a paced audio device,
# looks at its window, opens the About window from the logo and from "About", opens the device
# settings from "I/O", closes every window, and checks that the program saved its state.
#
#   use_the_program.sh <program> <stand-in window manager> <work folder>
#
# The program gets an X server of its own, so that windows of other tests running at the same
# time can neither cover it nor take the clicks. Screenshots land in the work folder.
set -euo pipefail

program=$(realpath "$1")
stand_in_wm=$(realpath "$2")
work=$(realpath -m "$3")

readonly editor_width=800
readonly editor_height=400
readonly screen_width=1024
readonly screen_height=768
readonly about_width=300
readonly about_height=200
# Points inside the editor's 70-pixel header: the logo fills its left 200 pixels, the right column
# holds "I/O" over "About".
readonly logo_point=(100 35)
readonly io_point=(765 17)
readonly about_point=(765 52)
# The saved state is 58 records of 2,548 bytes; JUCE's base-64 text starts with the byte count.
readonly saved_state_prefix="2548."
# A drawn editor has images, gradients and text; a window left blank has a handful of colours.
readonly least_editor_colours=1000
readonly wait_seconds=10

# The servers this script starts, stopped in reverse order on any exit; the program is stopped
# first, unless it has already quit and been reaped.
servers=()
program_pid=
cleanup() {
    local pid
    for pid in $program_pid $(printf '%s\n' "${servers[@]}" | tac); do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT
# A test runner stops a test that overruns with a signal; leaving through exit still cleans up.
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    if [[ -n $program_pid ]] && ! program_is_running; then
        local status=0
        wait "$program_pid" || status=$?
        program_pid=
        echo "The program had ended with exit status $status." >&2
    fi
    if [[ -s $work/program.log ]]; then
        echo "--- program output:" >&2
        cat "$work/program.log" >&2
    fi
    exit 1
}

program_is_running() { kill -0 "$program_pid" 2>/dev/null; }
program_has_ended() { ! program_is_running; }

# Runs the given command until it succeeds, for at most wait_seconds.
wait_for() {
    local deadline=$((SECONDS + wait_seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# The same, for something only the running program can bring about: gives up as soon as it ends.
wait_on_program() {
    local deadline=$((SECONDS + wait_seconds))
    until "$@"; do
        program_is_running && ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

jack_has_port() { jack_lsp -s "$JACK_DEFAULT_SERVER" 2>/dev/null | grep -x "$1" > /dev/null; }

# Prints the ids of the visible windows whose title is exactly the given text.
windows_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

has_one_window_titled() { [[ $(windows_titled "$1" | wc -l) -eq 1 ]]; }
has_no_window_titled() { [[ -z $(windows_titled "$1") ]]; }

# Sets x, y, width and height to the window's geometry on the screen.
read_geometry() {
    # shellcheck disable=SC2034 # xdotool's answer sets all six
    local WINDOW X Y WIDTH HEIGHT SCREEN
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
    eval "$geometry"
    x=$X y=$Y width=$WIDTH height=$HEIGHT
}

click_in_editor() { xdotool mousemove $((editor_x + $1)) $((editor_y + $2)) click 1; }

screenshot() { import -window root "$work/$1"; }

rm -rf "$work"
mkdir -p "$work/home"
export HOME=$work/home
cd "$work"

# X server ------------------------------------------------------------------------------------
# Without -noreset the server would forget the window manager's atoms as soon as their creator
# disconnects.
Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 "${screen_width}x${screen_height}x24" \
    > display 2> xvfb.log &
servers+=("$!")
wait_for grep -q '^[0-9]' display || fail "Xvfb did not start: $(cat xvfb.log)"
DISPLAY=:$(head -n 1 display)
export DISPLAY
"$stand_in_wm" create-atoms || fail "cannot create the window manager's atoms"

# Audio device --------------------------------------------------------------------------------
# A JACK server with the dummy driver paces the audio thread like a sound card. Failing that, the
# ALSA null device lets the program run, unpaced, which a session this short survives.
export JACK_DEFAULT_SERVER=tonquil-program-test-$$
jackd --no-realtime -d dummy -r 48000 -p 512 > jackd.log 2>&1 &
jackd_pid=$!
servers+=("$jackd_pid")
jack_is_up() { jack_has_port system:playback_1; }
jack_is_up_or_gone() { jack_is_up || ! kill -0 "$jackd_pid" 2>/dev/null; }
wait_for jack_is_up_or_gone || true
on_jack=true
if ! jack_is_up; then
    echo "note: no JACK server, the program runs on the ALSA null device" >&2
    on_jack=false
    echo 'pcm.!default { type null }' > "$HOME/.asoundrc"
fi

# The program ---------------------------------------------------------------------------------
"$program" > program.log 2>&1 &
program_pid=$!

# JUCE maps the main window at a small size before it fits it to its content, and may put its
# notification bar above the editor, never below.
width=0 height=0
main_window_fits_editor() {
    has_one_window_titled Tonquil && read_geometry "$(windows_titled Tonquil)" \
        && ((width == editor_width && height >= editor_height))
}
wait_on_program main_window_fits_editor \
    || fail "no window titled \"Tonquil\" that holds the ${editor_width}x${editor_height} editor" \
            "(last seen ${width}x${height})"
main_window=$(windows_titled Tonquil)
editor_x=$x
editor_y=$((y + height - editor_height))

"$stand_in_wm" asks-for-title-bar "$main_window" \
    || fail "main window draws its own title bar instead of the system's"

if $on_jack; then
    wait_on_program jack_has_port Tonquil:out_1 \
        || fail "the program did not open the JACK device"
fi

# The editor paints after its window appears: look until it is drawn, however long a busy
# machine takes to get there.
colours=0
editor_is_drawn() {
    screenshot program.png
    colours=$(convert program.png -crop "${editor_width}x${editor_height}+${editor_x}+${editor_y}" +repage \
        -format %k info:)
    ((colours >= least_editor_colours))
}
wait_on_program editor_is_drawn || fail "the editor looks blank: $colours colours"

# About window --------------------------------------------------------------------------------
click_in_editor "${logo_point[@]}"
wait_on_program has_one_window_titled "About Tonquil" || fail "the logo did not open \"About Tonquil\""
first_about=$(windows_titled "About Tonquil")

x=0 y=0 width=0 height=0
new_about_window_is_centred() {
    has_one_window_titled "About Tonquil" && [[ $(windows_titled "About Tonquil") != "$first_about" ]] \
        && read_geometry "$(windows_titled "About Tonquil")" \
        && ((width == about_width && height == about_height)) \
        && ((x == (screen_width - about_width) / 2 && y == (screen_height - about_height) / 2))
}
click_in_editor "${about_point[@]}"
wait_on_program new_about_window_is_centred \
    || fail "\"About\" did not leave exactly one new ${about_width}x${about_height} About window" \
            "centred on the screen (last seen ${width}x${height} at $x,$y)"
about_window=$(windows_titled "About Tonquil")
"$stand_in_wm" asks-for-title-bar "$about_window" || fail "About window draws its own title bar"
screenshot about.png

# Device settings -----------------------------------------------------------------------------
click_in_editor "${io_point[@]}"
wait_on_program has_one_window_titled "Audio/MIDI Settings" || fail "\"I/O\" did not open \"Audio/MIDI Settings\""
settings_window=$(windows_titled "Audio/MIDI Settings")
sleep 0.5
screenshot settings.png

# Closing -------------------------------------------------------------------------------------
"$stand_in_wm" close "$settings_window"
wait_on_program has_no_window_titled "Audio/MIDI Settings" || fail "the settings dialog did not close"
"$stand_in_wm" close "$about_window"
wait_on_program has_no_window_titled "About Tonquil" || fail "the About window did not close"
program_is_running || fail "the program ended before its main window was closed"

"$stand_in_wm" close "$main_window"
wait_for program_has_ended || fail "the program did not quit when its window closed"
status=0
wait "$program_pid" || status=$?
program_pid=
((status == 0)) || fail "the program quit with status $status"

settings_file=$HOME/.config/Tonquil.settings
[[ -f $settings_file ]] || fail "no settings file at $settings_file"
grep -q "<VALUE name=\"filterState\" val=\"$saved_state_prefix" "$settings_file" \
    || fail "the settings file holds no complete \"filterState\": $(cat "$settings_file")"

echo "The program ran on $($on_jack && echo JACK || echo "ALSA's null device"), drew its editor in $colours colours," \
    "opened and closed its windows and saved its state; screenshots in $work"
