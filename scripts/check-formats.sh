#!/usr/bin/env bash
# Checks the ANSI and HTML formats against programs we did not write:
#
# 1. ANSI files with escapes of every kind are read by the converter (to HTML,
#    whose spans name each cell's colours) and rendered by ansilove; every
#    cell's colours must agree, VGA colours mapped to IRC colours by name.
#    Where ansilove departs from the terminal rules the reader follows (39,
#    49, 22, a bare ESC[m, 90-97, 100-107, 38;5, 38;2, a lone CR, tab stops,
#    unknown escapes), the differences are shown, not counted.
# 2. A picture of all 99 colours and the default, as font and as background,
#    is exported as HTML and as PNG; the HTML page's screenshot by headless
#    Chromium and the PNG must give every cell the same colours.
#
# Usage: scripts/check-formats.sh [BUILD_DIR]   (default: build)
# Needs: ansilove, chromium-headless-shell (or chromium), python3; the
# program built in BUILD_DIR. Prints one line per check and exits 1 on any
# difference.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
program="$build/editor/Tesselvo"
[ -x "$program" ] || { echo "check-formats: $program is not built" >&2; exit 2; }
command -v ansilove >/dev/null || { echo "check-formats: ansilove is missing (apt-get install ansilove)" >&2; exit 2; }
browser="$(command -v chromium-headless-shell || command -v chromium || true)"
[ -n "$browser" ] || { echo "check-formats: no chromium (apt-get install chromium-headless-shell)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

python3 - "$program" "$browser" "$work" <<'PYTHON'
import html.parser, os, re, struct, subprocess, sys, zlib

program, browser, work = sys.argv[1:4]
failures = 0

def run(*args):
    return subprocess.run(list(args), capture_output=True, check=True)

def load_png(path):
    """A non-interlaced PNG (palette, grey, RGB or RGBA) as (width, height, RGB bytes)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert interlace == 0, path
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    bits = depth * channels
    stride = (w * bits + 7) // 8
    step = max(1, bits // 8)
    raw = zlib.decompress(idat)
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = prev[i], prev[i - step] if i >= step else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    out = bytearray()
    for line in rows:
        for x in range(w):
            if depth < 8:
                per = 8 // depth
                v = (line[x // per] >> (8 - depth * (x % per + 1))) & ((1 << depth) - 1)
            else:
                v = None
            if ctype == 3:
                out += palette[3 * v:3 * v + 3]
            elif ctype == 0:
                g = v * 255 // ((1 << depth) - 1) if depth < 8 else line[x]
                out += bytes((g, g, g))
            else:
                o = x * channels
                out += line[o:o + 3] if ctype in (2, 6) else bytes((line[o],) * 3)
    return w, h, bytes(out)

def pixel(img, x, y):
    w, h, d = img
    o = (y * w + x) * 3
    return (d[o], d[o + 1], d[o + 2])

class SpanCells(html.parser.HTMLParser):
    """The cells of our HTML export: (char, font, back) row by row."""
    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.rows, self.row, self.pair, self.inpre, self.styles = [], [], (99, 99), False, {}
        self.feed(text)
    def handle_starttag(self, tag, attrs):
        if tag == "pre":
            self.inpre = True
        elif tag == "span" and self.inpre:
            m = re.fullmatch(r"c(\d+)-(\d+)", dict(attrs)["class"])
            self.pair = (int(m.group(1)), int(m.group(2)))
    def handle_endtag(self, tag):
        if tag == "span":
            self.pair = (99, 99)
        elif tag == "pre":
            self.inpre = False
            self.rows.append(self.row)
    def handle_data(self, data):
        if not self.inpre:
            return
        for ch in data:
            if ch == "\n":
                self.rows.append(self.row)
                self.row = []
            else:
                self.row.append((ch, self.pair[0], self.pair[1]))

# ---- 1. ANSI reading against ansilove -------------------------------------

VGA = [0x000000, 0xaa0000, 0x00aa00, 0xaa5500, 0x0000aa, 0xaa00aa, 0x00aaaa, 0xaaaaaa,
       0x555555, 0xff5555, 0x55ff55, 0xffff55, 0x5555ff, 0xff55ff, 0x55ffff, 0xffffff]
ANSI_TO_IRC = [1, 5, 3, 7, 2, 6, 10, 15, 14, 4, 9, 8, 12, 13, 11, 0]
IRC_TO_ANSI = {irc: ansi for ansi, irc in enumerate(ANSI_TO_IRC)}

def rgb(n):
    return ((n >> 16) & 255, (n >> 8) & 255, n & 255)

def vga_of(irc, font):
    """What ansilove shows for one of our colours: the default is light grey on black."""
    if irc == 99:
        return rgb(VGA[7 if font else 0])
    return rgb(VGA[IRC_TO_ANSI[irc]]) if irc in IRC_TO_ANSI else None

def sauce(width, height, flags):
    record = b"SAUCE00" + b"check-formats".ljust(35) + b"".ljust(20) + b"".ljust(20) + b"20260101"
    record += struct.pack("<IBBHHHHBB", 0, 1, 1, width, height, 0, 0, 0, flags) + b"IBM VGA".ljust(22, b"\0")
    assert len(record) == 128
    return b"\x1a" + record

E = b"\x1b["
FULL = b"\xdb"
cases = []
# Every font colour, normal and bright by bold, on every background.
art = b""
for bg in range(8):
    for fg in range(8):
        art += E + b"0;3%d;4%dm" % (fg, bg) + FULL + b" " + E + b"1m" + FULL + b" "
    art += E + b"0m\r\n"
cases.append(("sgr-sixteen", art, 0))
# Reset, reverse, and attributes that change no colour.
cases.append(("sgr-reset", E + b"31;44m" + FULL + b" " + E + b"0m" + FULL + b" " + E + b"1;32;4m" + FULL
             + E + b"0;33;44;7m" + FULL + b" " + E + b"0m\r\n", 0))
# Blink as a bright background, with and without iCE.
blink = b"".join(E + b"0;5;3%d;4%dm" % (7 - i, i) + b" " + FULL for i in range(8)) + E + b"0m\r\n"
cases.append(("blink-no-ice", blink, 0))
cases.append(("blink-ice", blink, 1))
# Cursor moves: forward, back, up, down, position (H and f), save and
# restore, clear screen, CR LF.
moves = (E + b"31m" + b"AAAAAAAAAA\r\n" + b"BBBBBBBBBB\r\n" + b"CCCCCCCCCC\r\n" + E + b"2J"
         + E + b"1;1H" + E + b"32m" + FULL + E + b"3C" + FULL + E + b"2D" + E + b"34m" + FULL
         + E + b"2B" + E + b"35m" + FULL + E + b"A" + E + b"36m" + FULL
         + E + b"5;10H" + E + b"33m" + FULL + E + b"6;3f" + FULL + E + b"s" + E + b"1;20H" + FULL
         + E + b"u" + E + b"1;31m" + FULL + b"\r\n" + E + b"0;37m" + FULL + E + b"0m\r\n")
cases.append(("cursor-moves", moves, 0))
# Wrap at 80 columns (a line end right after a full row makes an empty row)
# and at the SAUCE width.
row = b"".join(E + b"3%dm" % (i % 8) + FULL for i in range(80))
cases.append(("wrap-80", row + b"X" + E + b"0m\r\n" + row + b"\r\nY", 0))
cases.append(("wrap-sauce-40", b"".join(E + b"4%dm " % (i % 8) for i in range(100)), 0, 40))
# Where ansilove 4.1 departs from the terminal rules we follow: these are
# shown with their differences, not counted as failures.
known = [
    ("sgr-39-49-22-m", E + b"31;44m" + FULL + b" " + E + b"39m" + FULL + b" " + E + b"49m" + FULL + b" "
     + E + b"1;32m" + FULL + E + b"22m" + FULL + E + b"33m" + FULL + E + b"m" + FULL + b"\r\n", 0,
     "ansilove ignores 39, 49, 22 and a bare ESC[m"),
    ("sgr-bright-90-107", E + b"91;104m" + FULL + b" " + E + b"0m\r\n", 0, "ansilove ignores 90-97 and 100-107"),
    ("sgr-256-true", E + b"38;5;196m" + FULL + E + b"48;5;21m " + E + b"38;2;255;140;0m" + FULL
     + E + b"48;2;0;0;0m " + E + b"0m\r\n", 0, "ansilove reads 38;5 and 38;2 parameter by parameter"),
    ("cr-and-tab", E + b"31m" + b"ABC\r" + FULL + b"\n" + FULL + b"\t" + FULL + b"\t" + FULL + E + b"0m\r\n", 0,
     "ansilove ignores a lone CR and moves a tab 8 columns on, not to the next tab stop"),
    ("skipped-escapes", E + b"31m" + FULL + E + b"5X" + FULL + b"\x1bZ" + FULL + E + b"12" + E + b"32m" + FULL
     + E + b"?7h" + FULL + E + b"0m\r\n", 0, "ansilove leaves cells for unknown and broken escapes"),
]

def check_ansi(name, art, ice, width=80, known=None):
    global failures
    data = art + sauce(width, 0, ice)
    path = os.path.join(work, name + ".ans")
    open(path, "wb").write(data)
    rendered = os.path.join(work, name + ".png")
    run("ansilove", *(["-i"] if ice else []), "-c", str(width), "-o", rendered, path)
    page = os.path.join(work, name + ".html")
    run(program, "--convert", path, page)
    cells = SpanCells(open(page, encoding="utf-8").read()).rows
    img = load_png(rendered)
    diffs, compared = [], 0
    for r, line in enumerate(cells):
        for c, (ch, font, back) in enumerate(line):
            if 8 * c >= img[0] or 16 * r >= img[1]:
                diffs.append((c + 1, r + 1, "outside ansilove's picture"))
                continue
            # Background at the cell's top-left pixel (blank in every VGA
            # glyph used here), the font in the middle of a full block.
            got_back = pixel(img, 8 * c, 16 * r)
            want_back = vga_of(back, False)
            if ch == "\u2588":
                got_back, want_back = pixel(img, 8 * c + 4, 16 * r + 8), vga_of(font, True)
            compared += 1
            if got_back != want_back:
                diffs.append((c + 1, r + 1, "ours %s/%s (%s), ansilove %02x%02x%02x" % (font, back, ch, *got_back)))
    # Rows ansilove shows beyond ours must be empty.
    for r in range(len(cells), img[1] // 16):
        for c in range(img[0] // 8):
            if pixel(img, 8 * c + 4, 16 * r + 8) != (0, 0, 0):
                diffs.append((c + 1, r + 1, "ansilove draws a cell we do not"))
                break
    if known:
        print("ansi  %-18s %4d cells, %d differ: %s" % (name, compared, len(diffs), known))
    else:
        print("ansi  %-18s %4d cells compared: %s" % (name, compared, "ok" if not diffs else "DIFFERENT"))
        failures += bool(diffs)
    for d in diffs[:10]:
        print("      cell %d,%d: %s" % d)

for case in cases:
    check_ansi(*case)
for name, art, ice, reason in known:
    check_ansi(name, art, ice, 80, reason)

# ---- 2. HTML in a browser against the PNG export ---------------------------

# A frame of colour 1 around every colour 0..98 and the default, each as a
# background (a space) and as a font (a full block).
colours = list(range(99)) + [99]
cols = 22
irc = []
def code(f, b):
    return "\x03%02d,%02d" % (f, b)
irc.append(code(1, 1) + " " * cols)
for i in range(0, len(colours), 10):
    chunk = colours[i:i + 10]
    line = code(1, 1) + " "
    for n in chunk:
        line += code(0, n) + " " + code(n, 0) + "\u2588"
    line += code(1, 1) + " " * (cols - 1 - 2 * len(chunk))
    irc.append(line)
irc.append(code(1, 1) + " " * cols)
doc = os.path.join(work, "colours.txt")
open(doc, "w", encoding="utf-8").write("\r\n".join(irc) + "\r\n")
page, png, shot = (os.path.join(work, n) for n in ("colours.html", "colours.png", "shot.png"))
run(program, "--convert", doc, page)
run(program, "--convert", doc, png)
run(browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--force-color-profile=srgb", "--hide-scrollbars", "--user-data-dir=" + os.path.join(work, "profile"),
    "--window-size=800,600", "--screenshot=" + shot, "file://" + page)
rows = len(irc)
ours, browsed = load_png(png), load_png(shot)
# The picture in the screenshot: the box of everything that is not the
# page's white.
xs, ys = [], []
w, h, _ = browsed
for y in range(h):
    for x in range(w):
        if pixel(browsed, x, y) != (255, 255, 255):
            xs.append(x); ys.append(y)
left, right, top, bottom = min(xs), max(xs) + 1, min(ys), max(ys) + 1
cw, ch = (right - left) / cols, (bottom - top) / rows
pw, ph = ours[0] / cols, ours[1] / rows
diffs = 0
for r in range(rows):
    for c in range(cols):
        a = pixel(browsed, int(left + (c + 0.5) * cw), int(top + (r + 0.5) * ch))
        b = pixel(ours, int((c + 0.5) * pw), int((r + 0.5) * ph))
        if max(abs(a[k] - b[k]) for k in range(3)) > 1:
            diffs += 1
            if diffs <= 10:
                print("      cell %d,%d: browser %02x%02x%02x, PNG %02x%02x%02x" % (c + 1, r + 1, *a, *b))
print("html  %d x %d cells (browser cell %.2f x %.2f px, PNG %g x %g px): %s"
      % (cols, rows, cw, ch, pw, ph, "ok" if diffs == 0 else "%d cells DIFFERENT" % diffs))
failures += bool(diffs)
sys.exit(1 if failures else 0)
PYTHON
