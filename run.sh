#!/bin/bash
export XDG_CONFIG_HOME=/tmp/rel/x/home/cfg XDG_DATA_HOME=/tmp/rel/x/home/data
Xvfb :57 -screen 0 1280x800x24 >/dev/null 2>&1 &
XV=$!
sleep 1
export DISPLAY=:57
openbox >/dev/null 2>&1 &
OB=$!
sleep 1
/work/wt/reliability/build/src/zentrel /tmp/rel/x/pipe > /tmp/rel/x/app.log 2>&1 &
APP=$!
sleep 3
import -window root /tmp/rel/x/fifo.png
kill $APP; sleep 0.5; kill $OB $XV
