#!/usr/bin/env bash
# Sends a picture with `Tesselvo --send-irc` to a local ngIRCd (TLS, a
# certificate made here) while WeeChat (weechat-headless) sits in the channel,
# then checks that WeeChat logged every row, in order, with the text the
# picture shows (WeeChat's log drops the colour codes), and no error.
#
#   scripts/check-irc-client.sh [BUILD_DIR] [PICTURE.txt]
#
# Without a picture, a 99-colour picture and a half-block one are made.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
program="$build/editor/Tesselvo"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 2; }
for tool in ngircd weechat-headless openssl python3; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done
ngircd_bin="$(command -v ngircd || echo /usr/sbin/ngircd)"

work="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
plain=$(free_port); tls=$(free_port)
password="check-$(head -c 8 /dev/urandom | od -An -tx1 | tr -d ' \n')"

openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$work/key.pem" \
  -out "$work/cert.pem" -days 1 -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1 2>/dev/null
cat > "$work/ngircd.conf" <<CONF
[Global]
Name = irc.check.local
Info = check
Listen = 127.0.0.1
Ports = $plain
Password = $password
PidFile = $work/ngircd.pid
MotdPhrase = check
[Options]
PAM = no
Ident = no
DNS = no
[SSL]
CertFile = $work/cert.pem
KeyFile = $work/key.pem
Ports = $tls
CONF
"$ngircd_bin" -n -f "$work/ngircd.conf" > "$work/ngircd.log" 2>&1 &
pids+=($!)
sleep 1

# The program trusts the test certificate by its fingerprint, as after "Sì" in the editor.
fingerprint=$(openssl x509 -in "$work/cert.pem" -noout -fingerprint -sha256 | cut -d= -f2)
mkdir -p "$work/config/Tesselvo"
printf '[IrcTrust]\n127.0.0.1_%s=%s\n' "$tls" "$fingerprint" > "$work/config/Tesselvo/Tesselvo.conf"

# WeeChat joins first and logs the channel.
mkdir -p "$work/weechat"
weechat-headless --dir "$work/weechat" --run-command \
  "/set logger.file.auto_log on;/set logger.file.color_lines off;/set logger.file.flush_delay 0;/server add check 127.0.0.1/$plain -notls -password=$password -nicks=watcher -autojoin=#art;/connect check" \
  > "$work/weechat.out" 2>&1 &
pids+=($!)
log="$work/weechat/logs/irc.check.#art.weechatlog"
for _ in $(seq 100); do [ -f "$log" ] && grep -q "watcher" "$log" 2>/dev/null && break; sleep 0.2; done

pictures=("${@:2}")
if [ ${#pictures[@]} -eq 0 ]; then
  python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
with open(f"{work}/colours.txt", "w", newline="") as f:
    for r in range(10):
        f.write("".join(f"\x03{i:02d},{98 - i:02d}{chr(65 + i % 26)}" for i in range(r * 10, min(r * 10 + 10, 99))) + "\r\n")
with open(f"{work}/blocks.txt", "w", encoding="utf-8", newline="") as f:
    for r in range(1, 101):
        f.write("".join(f"\x03{(r + c) % 16:02d},{(r * 3 + c) % 99:02d}\u2580" for c in range(1, 17)) + "\r\n")
PY
  pictures=("$work/colours.txt" "$work/blocks.txt")
fi

status=0
for picture in "${pictures[@]}"; do
  TESSELVO_IRC_PASSWORD="$password" XDG_CONFIG_HOME="$work/config" \
    "$program" --send-irc "ircs://127.0.0.1:$tls/#art" --nick artist --pace 200 "$picture" || status=1
done
sleep 2
# Each row as the client shows it: colour codes and formatting bytes left out.
python3 - "$log" "${pictures[@]}" <<'PY' || status=1
import re, sys
log, pictures = sys.argv[1], sys.argv[2:]
codes = re.compile(r"\x03(\d{1,2}(,\d{1,2})?)?|[\x02\x0f\x11\x16\x1d\x1e\x1f]")
rows = []
for picture in pictures:
    rows += [codes.sub("", line.rstrip("\r\n")).rstrip(" ") for line in open(picture, encoding="utf-8", newline="\n")]
logged = []
for line in open(log, encoding="utf-8").read().splitlines():
    parts = line.split("\t", 2)
    if len(parts) == 3 and parts[1].lstrip("@+") == "artist":
        logged.append(parts[2].rstrip(" "))
if logged != rows:
    print(f"{len(logged)} rows logged of {len(rows)}; first difference:", file=sys.stderr)
    for i, (a, b) in enumerate(zip(rows, logged)):
        if a != b:
            print(f"  row {i + 1}: sent {a!r}\n          logged {b!r}", file=sys.stderr)
            break
    sys.exit(1)
print(f"WeeChat logged all {len(rows)} rows of {len(pictures)} pictures, in order")
PY
if grep -E "=!=" "$work/weechat/logs/core.weechat.weechatlog" 2>/dev/null; then
  echo "WeeChat reported errors (above)" >&2
  status=1
fi
exit $status
