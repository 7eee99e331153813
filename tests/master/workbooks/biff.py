#!/usr/bin/python3
# Writes workbooks record by record, for the fixtures of this folder: BIFF2
# to BIFF5 and BIFF8 records, and the compound file they live in (the
# allocation table with its extension sectors, the mini stream, sectors of
# 512 or 4096 bytes). Only what the fixtures need; the caller chooses every
# record, so a fixture can hold exactly the structure a reader must handle.
import struct

END, FREE, FATSECT, DIFSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFC


def rec(kind, data):
    return struct.pack('<HH', kind, len(data)) + bytes(data)


# --- The compound file


def _entry(name, kind, child, right, start, size):
    raw = (name + '\0').encode('utf-16-le') if name else b''
    return (raw + bytes(64 - len(raw)) + struct.pack('<HBBIII', len(raw), kind, 1, FREE, right, child) + bytes(36) +
            struct.pack('<III', start, size, 0))


def cfb(streams, shift=9, mini=True):
    """A compound file holding `streams` (a list of (name, bytes)) under the
    root. Streams under 4096 bytes go to the mini stream unless `mini` is
    false; a file whose table needs more than 109 sectors gets extension
    (DIFAT) sectors."""
    ss = 1 << shift
    per = ss // 4
    small = [(n, b) for n, b in streams if mini and len(b) < 4096]
    ministream, mstarts, minifat = b'', {}, []
    for n, b in small:
        mstarts[n] = len(ministream) // 64
        count = max(1, -(-len(b) // 64))
        minifat += [len(minifat) + i + 1 for i in range(count - 1)] + [END]
        ministream += b + bytes(count * 64 - len(b))
    blobs = []  # (what, bytes) laid in regular sectors after the tables
    nentries = 1 + len(streams)
    directory_size = -(-nentries * 128 // ss) * ss
    blobs.append(('dir', bytes(directory_size)))
    if minifat:
        blobs.append(('minifat', b''.join(struct.pack('<I', x) for x in minifat)))
        blobs.append(('ministream', ministream))
    for n, b in streams:
        if n not in mstarts:
            blobs.append((n, b))
    data = sum(max(1, -(-len(b) // ss)) for _, b in blobs)
    fat_n = difat_n = 0
    while True:
        total = data + fat_n + difat_n
        need_fat = -(-total // per)
        need_difat = max(0, -(-(need_fat - 109) // (per - 1)))
        if (need_fat, need_difat) == (fat_n, difat_n):
            break
        fat_n, difat_n = need_fat, need_difat
    fat = [FATSECT] * fat_n + [DIFSECT] * difat_n
    starts = {}
    body = b''
    for what, b in blobs:
        count = max(1, -(-len(b) // ss))
        starts[what] = len(fat)
        fat += [len(fat) + i + 1 for i in range(count - 1)] + [END]
        body += b + bytes(count * ss - len(b))
    fat += [FREE] * (fat_n * per - len(fat))
    # The directory: the root, then each stream as the right sibling of the
    # one before (a tree leaning one way is still a tree).
    entries = _entry('Root Entry', 5, 1 if streams else FREE, FREE, starts.get('ministream', END), len(ministream))
    for i, (n, b) in enumerate(streams):
        right = i + 2 if i + 1 < len(streams) else FREE
        start = mstarts[n] if n in mstarts else starts[n]
        entries += _entry(n, 2, FREE, right, start, len(b))
    while len(entries) < directory_size:
        entries += _entry('', 0, FREE, FREE, 0, 0)
    body = entries + body[directory_size:]
    fat_ids = list(range(fat_n))
    difat_ids = list(range(fat_n, fat_n + difat_n))
    head_ids = fat_ids[:109] + [FREE] * (109 - min(109, fat_n))
    header = bytes.fromhex('D0CF11E0A1B11AE1') + bytes(16)
    header += struct.pack('<HHHHH', 0x3E, 3 if shift == 9 else 4, 0xFFFE, shift, 6) + bytes(6)
    header += struct.pack('<IIIIIIIII', 0 if shift == 9 else -(-directory_size // ss), fat_n,
                          fat_n + difat_n, 0, 4096, starts.get('minifat', END),
                          -(-len(minifat) * 4 // ss) if minifat else 0, difat_ids[0] if difat_ids else END, difat_n)
    header += b''.join(struct.pack('<I', x) for x in head_ids)
    header += bytes(ss - len(header))
    tables = b''.join(struct.pack('<I', x) for x in fat)
    rest = fat_ids[109:]
    for i in range(difat_n):
        part = rest[i * (per - 1):(i + 1) * (per - 1)]
        part += [FREE] * (per - 1 - len(part))
        nxt = difat_ids[i + 1] if i + 1 < difat_n else END
        tables += b''.join(struct.pack('<I', x) for x in part + [nxt])
    return header + tables + body


# --- BIFF8 (strings as the format stores them)


def xlstr(text, wide=None, width=2):
    """An XLUnicodeString: count (of `width` bytes), flags, characters."""
    if wide is None:
        wide = any(ord(ch) > 0xFF for ch in text)
    chars = text.encode('utf-16-le') if wide else text.encode('latin-1')
    return struct.pack('<H' if width == 2 else '<B', len(text)) + bytes([1 if wide else 0]) + chars


def bof8(kind):
    return rec(0x0809, struct.pack('<HHHHII', 0x0600, kind, 0x0DBB, 0x07CC, 0, 0x06))


def font8():
    return rec(0x0031, struct.pack('<HHHHHBBBB', 200, 0, 0x7FFF, 400, 0, 0, 0, 134, 0) + xlstr('Arial', width=1))


def xf8(fmt, style=False):
    return rec(0x00E0, struct.pack('<HHHBBBBIIH', 0, fmt, 0xFFF5 if style else 0x0001, 0x20, 0, 0, 0, 0, 0, 0x20C0))


def format8(index, text):
    return rec(0x041E, struct.pack('<H', index) + xlstr(text))


def sst(total, unique, pieces):
    """An SST record and its CONTINUE records. `pieces` are bytes, or None
    where a new CONTINUE record starts (the bytes after it carry their own
    flag byte when they go on with a string's characters)."""
    parts, current = [], struct.pack('<II', total, unique)
    for piece in pieces:
        if piece is None:
            parts.append(current)
            current = b''
        else:
            current += piece
    parts.append(current)
    return rec(0x00FC, parts[0]) + b''.join(rec(0x003C, p) for p in parts[1:])


def book8(globals_records, sheets, order=None):
    """A BIFF8 workbook stream: the globals, a BOUNDSHEET for each sheet
    (name, records), the sheets after them in `order` (their own order
    unless given)."""
    names = [xlstr(n, width=1) for n, _ in sheets]
    head = bof8(0x0005) + b''.join(globals_records)
    pos = len(head) + sum(4 + 6 + len(n) for n in names) + 4
    bodies = [bof8(0x0010) + b''.join(records) + rec(0x000A, b'') for _, records in sheets]
    places, at = {}, pos
    for i in order or range(len(sheets)):
        places[i] = at
        at += len(bodies[i])
    bounds = b''.join(rec(0x0085, struct.pack('<IH', places[i], 0) + raw) for i, raw in enumerate(names))
    return head + bounds + rec(0x000A, b'') + b''.join(bodies[i] for i in order or range(len(sheets)))


def rk_int(value):
    return (value << 2) | 2


def rk_hundredths(value):
    return (value << 2) | 3


def rk_float(value):
    return struct.unpack('<Q', struct.pack('<d', value))[0] >> 32 & 0xFFFFFFFC


def cell(kind, r, c, xf, rest):
    return rec(kind, struct.pack('<HHH', r, c, xf) + rest)


def number(r, c, value, xf=15):
    return cell(0x0203, r, c, xf, struct.pack('<d', value))


def rk(r, c, value, xf=15):
    return cell(0x027E, r, c, xf, struct.pack('<I', value))


def mulrk(r, c, values, xf=15):
    return rec(0x00BD, struct.pack('<HH', r, c) + b''.join(struct.pack('<HI', xf, v) for v in values) +
               struct.pack('<H', c + len(values) - 1))


def labelsst(r, c, index, xf=15):
    return cell(0x00FD, r, c, xf, struct.pack('<I', index))


def label8(r, c, text, xf=15, wide=None):
    return cell(0x0204, r, c, xf, xlstr(text, wide))


def boolerr(r, c, value, error, xf=15):
    return cell(0x0205, r, c, xf, struct.pack('<BB', value, 1 if error else 0))


def blank(r, c, xf=15):
    return cell(0x0201, r, c, xf, b'')


def mulblank(r, c, count, xf=15):
    return rec(0x00BE, struct.pack('<HH', r, c) + struct.pack('<H', xf) * count + struct.pack('<H', c + count - 1))


def formula(r, c, result, xf=15, version=8):
    """A FORMULA record whose expression is the constant 1; `result` is its
    eight result bytes."""
    tail = struct.pack('<HI', 0, 0) if version >= 5 else struct.pack('<H', 0)
    return cell(0x0006 if version >= 5 else 0x0206 if version == 3 else 0x0406, r, c, xf,
                result + tail + struct.pack('<H', 3) + b'\x1e\x01\x00')


def result_number(value):
    return struct.pack('<d', value)


def result_special(kind, value=0):
    """0 a text (in the STRING record after it), 1 a boolean, 2 an error, 3
    an empty text."""
    return struct.pack('<BBBBHH', kind, 0, value, 0, 0, 0xFFFF)


# --- BIFF2 to BIFF5 (8-bit texts in the workbook's code page)


def bof(version, kind=0x0010):
    if version == 2:
        return rec(0x0009, struct.pack('<HH', 2, kind))
    if version in (3, 4):
        return rec(0x0209 if version == 3 else 0x0409, struct.pack('<HHH', 0, kind, 0))
    return rec(0x0809, struct.pack('<HHHH', 0x0500, kind, 0x0DBB, 0x07CC))


def bytestr(data, width=2):
    return struct.pack('<H' if width == 2 else '<B', len(data)) + data
