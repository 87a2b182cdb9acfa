#!/bin/sh
# Known-bad: a script with an unquoted expansion (SC2086) and a variable set
# and never used (SC2034), which .ci/analyse's shellcheck must reject.
folder=$1
unused=$2
ls $folder
