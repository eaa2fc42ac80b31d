#!/bin/sh
# Runs a test program against a throw-away PostgreSQL 15 cluster: a temporary folder, a server listening only on a
# socket in that folder, one database and one role with a password that only a pgpass file holds. The server is
# stopped and the folder removed afterwards, whatever the program did. PostgreSQL refuses to run as root, so under
# root (as CI runs) the server runs as the user postgres.
#
# Usage: with-postgres.sh PROGRAM [ARGUMENT ...]
# The program finds the server in POSTER_PG_HOST (the socket folder), POSTER_PG_PORT, POSTER_PG_DATABASE,
# POSTER_PG_USER, and PGPASSFILE; POSTER_PG_PASSWORD lets it check that no message shows the password;
# "$POSTER_PG_CONTROL stop|start" stops and starts the server mid-way.
# Exit status 77 (CTest's "skipped") when PostgreSQL 15 is not installed.
set -eu
bin=${POSTER_PG_BIN:-/usr/lib/postgresql/15/bin}
if [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
    echo "with-postgres.sh: SKIPPED: no PostgreSQL 15 in $bin (install it with: sh scripts/install-deps.sh ci)"
    exit 77
fi
[ $# -gt 0 ] || { echo "usage: with-postgres.sh PROGRAM [ARGUMENT ...]" >&2; exit 2; }

as_server=""
if [ "$(id -u)" = 0 ]; then
    id postgres >/dev/null 2>&1 || { echo "with-postgres.sh: SKIPPED: running as root and there is no user postgres"; exit 77; }
    as_server="runuser -u postgres --"
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/poster-pg.XXXXXX")
data="$dir/data"
port=${POSTER_PG_PORT:-5432}
started=""
cleanup() {
    status=$?
    if [ -n "$started" ]; then
        $as_server "$bin/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
[ -z "$as_server" ] || chown postgres: "$dir"
chmod 700 "$dir"

$as_server "$bin/initdb" -D "$data" -U postgres --auth-local=trust --no-sync -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
# Only the socket in the folder; durability does not matter for a cluster that lives for one test run.
cat >>"$data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$dir'
port = $port
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
# The superuser sets the cluster up without a password; the test's role has to give one, as a classroom's would.
cat >"$data/pg_hba.conf" <<CONF
local all postgres trust
local all all scram-sha-256
CONF

cat >"$dir/control" <<CONTROL
#!/bin/sh
# stop|start the throw-away server; from /, since the server's user may not enter the caller's folder
cd /
case \$1 in
stop) exec $as_server "$bin/pg_ctl" -D "$data" -m fast -w stop ;;
start) exec $as_server "$bin/pg_ctl" -D "$data" -l "$dir/server.log" -w start ;;
*) echo "usage: \$0 stop|start" >&2; exit 2 ;;
esac
CONTROL
chmod 755 "$dir/control"

started=yes
"$dir/control" start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }

password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
user=poster_test
database=poster_journal
$as_server "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir" -p "$port" -U postgres -d postgres <<SQL
CREATE ROLE $user LOGIN PASSWORD '$password';
CREATE DATABASE $database OWNER $user;
SQL
# A pgpass line names the socket folder as its host, as libpq matches it.
printf '%s:%s:%s:%s:%s\n' "$dir" "$port" "$database" "$user" "$password" >"$dir/pgpass"
chmod 600 "$dir/pgpass"

POSTER_PG_HOST=$dir POSTER_PG_PORT=$port POSTER_PG_DATABASE=$database POSTER_PG_USER=$user \
POSTER_PG_PASSWORD=$password POSTER_PG_CONTROL="$dir/control" PGPASSFILE="$dir/pgpass" \
    "$@"
