#!/bin/sh
# Checks a built training-poster .deb the way a user meets it: lintian, the menu and AppStream files, then the
# package unpacked into a temporary root, its content tool on its demo content and its program started through the
# launcher with a fresh HOME. Usage: scripts/check-package.sh PACKAGE.deb   (lintian, appstream and
# desktop-file-utils installed: scripts/install-deps.sh ci)
set -eu
deb=$(realpath "$1")
tmp=$(mktemp -d)
pid=""
cleanup()
{
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
fail()
{
    echo "check-package: $*" >&2
    exit 1
}

echo "== lintian"
lintian --fail-on error --display-info "$deb"

echo "== contents"
root=$tmp/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/training-poster.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
"$root/usr/bin/training-poster-tool" --version
"$root/usr/bin/training-poster-tool" check-content "$root/usr/share/training-poster/demo"

# Starts the packaged launcher in the background and waits until the program runs in the folder $1. The arguments
# after it are env's (-u NAME, NAME=VALUE). A desktop session has an XDG_RUNTIME_DIR; without one Qt says so on the
# error output, which has to stay empty.
start()
{
    expected=$1
    shift
    env "$@" HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen \
        "$root/usr/bin/training-poster" ${folder_argument:+"$folder_argument"} >"$tmp/out" 2>"$tmp/err" &
    pid=$!
    for _ in $(seq 50); do
        [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$expected" ] &&
            [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$root/usr/lib/training-poster/poster" ] && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$tmp/err" >&2
    fail "the program does not run in $expected"
}
stop()
{
    kill "$pid" 2>/dev/null || fail "the program has ended on its own"
    { wait "$pid"; } 2>/dev/null || true
    pid=""
}
no_errors()
{
    [ ! -s "$tmp/err" ] || { cat "$tmp/err" >&2; fail "the program wrote to its error output"; }
}

mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
folder_argument=""

echo "== first start: the demo copied into ~/.local/share, the program runs for five seconds"
copy=$tmp/home/.local/share/training-poster/demo
start "$copy" -u XDG_DATA_HOME
[ -d "$copy/Result" ] || fail "$copy/Result is missing"
[ -z "$(find "$copy" ! -perm -u+w)" ] || fail "the copy has files the user cannot write: $(find "$copy" ! -perm -u+w)"
diff -r "$root/usr/share/training-poster/demo" "$copy" >/dev/null || fail "the copy differs from the packaged demo"
sleep 5
kill -0 "$pid" 2>/dev/null || { cat "$tmp/err" >&2; fail "the program ended within five seconds"; }
no_errors
stop

echo "== second start: the user's copy stays as it is"
echo "kept" >"$copy/Result/protocol.rtf"
echo "[changed]" >>"$copy/ResultPrintParams.ini"
cp "$copy/ResultPrintParams.ini" "$tmp/params"
start "$copy" -u XDG_DATA_HOME
[ "$(cat "$copy/Result/protocol.rtf")" = kept ] || fail "a protocol in the copy was changed"
cmp -s "$copy/ResultPrintParams.ini" "$tmp/params" || fail "the copy's print parameters were replaced"
no_errors
stop

echo "== XDG_DATA_HOME names the data folder"
start "$tmp/data/training-poster/demo" XDG_DATA_HOME="$tmp/data"
[ -d "$tmp/data/training-poster/demo/Result" ] || fail "no copy under XDG_DATA_HOME"
no_errors
stop

echo "== a folder of one's own"
cp -R "$root/usr/share/training-poster/demo" "$tmp/own"
folder_argument=$tmp/own
start "$tmp/own"
no_errors
stop

echo "== wrong arguments"
launcher=$root/usr/bin/training-poster
status=0
HOME="$tmp/home" "$launcher" "$tmp/no-such-folder" 2>"$tmp/err" || status=$?
[ "$status" = 1 ] && grep -q "no-such-folder" "$tmp/err" || fail "a missing folder: exit $status, $(cat "$tmp/err")"
status=0
HOME="$tmp/home" "$launcher" --no-such-option 2>"$tmp/err" || status=$?
[ "$status" = 2 ] || fail "an unknown option: exit $status"
tool_version=$("$root/usr/bin/training-poster-tool" --version)
[ "$("$launcher" --version)" = "training-poster ${tool_version#poster-tool }" ] || fail "the launcher and the tool differ in version"

echo "package checks passed"
