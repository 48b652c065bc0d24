#!/bin/bash
# The captions that reach the window manager (the X properties, not only Qt's idea of them) are
# exactly the windows' own, and the program tells the desktop who it is.
set -euo pipefail
exe=$1
source "$(dirname "$0")/xsession.sh"

start
main=$(window "$main_title")
expect "$(title "$main")" "$main_title"
expect "$(xprop -id "$main" WM_CLASS)" 'WM_CLASS(STRING) = "kalinora", "kalinora"'

# A test window, opened from the menu with the keyboard.
keys "$main" F10 Return
test_title='Психологический тест "Насколько вы довольны жизнью?"'
test=$(window "$test_title")
expect "$(title "$test")" "$test_title"
keys "$test" Escape

# The about box: the last item of the second menu.
main=$(window "$main_title")
keys "$main" F10 Right Up Return
about=$(window "О программе...")
expect "$(title "$about")" "О программе..."
keys "$about" Return

# "Выход", the last item of the first menu, ends the program with success (and, in a
# sanitizer build, with nothing leaked).
keys "$main" F10 Up Return
status=0
wait "$pid" || status=$?
expect "$status" 0
echo "1 passed, 0 failed"
