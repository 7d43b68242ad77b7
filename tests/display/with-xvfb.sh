#!/usr/bin/env bash
# Runs a command on its own X server: an Xvfb on a display number it picks
# itself, stopped again when the command ends. Without Xvfb the command runs
# with BRAMBLEWICK_XVFB_MISSING=1, and its tests skip.
set -u

if ! command -v Xvfb >/dev/null 2>&1; then
  export BRAMBLEWICK_XVFB_MISSING=1
  exec "$@"
fi

numberfile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numberfile"' EXIT

# The server writes its display number once it accepts clients; on a busy
# machine that can take many seconds.
for _ in $(seq 1 1200); do
  [ -s "$numberfile" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$numberfile" ]; then
  echo "Xvfb did not report a display" >&2
  exit 1
fi

export DISPLAY=":$(head -n1 "$numberfile")"
# The leak checker of a sanitized build follows dynamic TLS blocks through
# __tls_get_addr, and this compiler's checker mistakes a block that starts 16
# bytes past a page boundary for an old glibc block with a header in front:
# at exit it scans a range made of its allocator's own header and dies
# ("LeakSanitizer has encountered a fatal error"). The GL driver's libraries
# give a window such blocks, and where they land depends on how the threads'
# allocations interleave, so about one window run in a few hundred failed
# for no fault of the program. Without that tracking the checker still scans
# every heap block and thread, and the driver's own allocations are
# suppressed anyway.
if [ -n "${ASAN_OPTIONS+set}" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"
fi
# A request to stop (a test closing the program, a time-out) goes to the
# command, which ends on its own, before the server goes away under it.
"$@" &
command=$!
trap 'kill -TERM "$command" 2>/dev/null' TERM INT HUP
while :; do
  wait "$command"
  status=$?
  # A wait cut short by a trapped signal returns above 128 while the command
  # still runs.
  kill -0 "$command" 2>/dev/null || break
done
exit "$status"
