#!/usr/bin/python3
# Writes the small workbooks of this folder that are made from scratch or by
# mutating a small workbook (see README.md). Needs python3-xlwt:
#   /usr/bin/python3 tests/master/workbooks/make_workbooks.py tests/master/workbooks
# With --big after the folder it writes only big_difat_biff8.xls, a workbook
# of more than 7 MB that the tests make for themselves rather than keep.
import os
import struct
import sys

import xlwt

out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
big_only = sys.argv[2:] == ['--big']
TITLES = ['商品名称', '颜色', '单位', '销售单价', '进货单价', '库存数量']


def save(name, data):
    if big_only:
        return
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)


def biff8(rows, formulas=()):
    """A workbook as a spreadsheet program writes it (BIFF8 in a compound file)."""
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('Sheet1')
    for r, row in enumerate(rows):
        for c, v in enumerate(row):
            if v is not None:
                sheet.write(r, c, v)
    for r, c, formula in formulas:
        sheet.write(r, c, xlwt.Formula(formula))
    path = os.path.join(out, '.tmp.xls')
    book.save(path)
    data = bytearray(open(path, 'rb').read())
    os.remove(path)
    return data


def rec(kind, data):
    return struct.pack('<HH', kind, len(data)) + data


def biff2(cells):
    """A worksheet file of the oldest format (BIFF2), texts in GBK."""
    data = rec(0x0009, struct.pack('<HH', 5, 0x10)) + rec(0x0042, struct.pack('<H', 936))
    for r, c, v in cells:
        if isinstance(v, str):
            b = v.encode('gbk')
            data += rec(0x0004, struct.pack('<HHBBBB', r, c, 0, 0, 0, len(b)) + b)
        else:
            data += rec(0x0003, struct.pack('<HHBBBd', r, c, 0, 0, 0, float(v)))
    return data


GOODS = [TITLES, ['全棉府绸', '漂白', '米', 12.5, 9.8, 1200], ['涤纶', '黑', '米', 8, 6.5, 300],
         ['T/C布', None, '公斤', 20, 15, 50]]
base = biff8(GOODS)

# Cut off after the first half: the workbook stream ends inside the sheet.
save('truncated_biff8.xls', base[:len(base) // 2])

# Bytes flipped in the allocation table and the directory of the compound file.
flipped = bytearray(base)
for at in (0x200, 0x201, 0x204, 0x600 + 0x74, 0x600 + 0x78):
    flipped[at] ^= 0xFF
save('flipped_biff8.xls', flipped)

# Three goods rows in a sheet whose DIMENSIONS record declares 65,536 rows of
# 256 columns.
huge = bytearray(base)
at = huge.find(struct.pack('<HH', 0x0200, 14))
huge[at + 4:at + 18] = struct.pack('<IIHHH', 0, 65536, 0, 256, 0)
save('huge_dims_biff8.xls', huge)

# Two goods rows and one number far away (row 16,000, column 250).
far = [(0, c, t) for c, t in enumerate(TITLES)]
far += [(1, c, v) for c, v in enumerate(['全棉府绸', '漂白', '米', 12.5, 9.8, 1200])]
far += [(2, c, v) for c, v in enumerate(['涤纶', '黑', '米', 8, 6.5, 300])]
far += [(16000, 250, 1)]
save('far_cell_biff2.xls', biff2(far) + rec(0x000A, b''))

# Formulas in number columns: D of row 2 was calculated (=20*1.1, 22 stored
# beside it), E of row 2 never was (the result written as "empty"). Texts
# that are not numbers in D to F of rows 3 to 5.
formulas = biff8([TITLES,
                  ['全棉府绸', '漂白', '米', None, None, 100],
                  ['涤纶', '黑', '米', '二十', '12.5元', '1,234.5'],
                  ['T/C布', '白', '公斤', '１２', 3, 4],
                  ['纯棉', '红', '米', 1, 2, 3]],
                 [(1, 3, '20*1.1'), (1, 4, '2*3')])
empty = struct.pack('<Q', 0xFFFF000000000003)
at = formulas.find(empty)
formulas[at:at + 8] = struct.pack('<d', 22.0)
save('formulas_biff8.xls', formulas)

# The same kinds of formula results in the oldest format: a number, a text
# (in the STRING record after it), TRUE and an error value.
def formula2(r, c, result):
    return rec(0x0006, struct.pack('<HHBBB', r, c, 0, 0, 0) + result + b'\x00' + b'\x01\x1e\x01\x00')


cells = biff2([(0, c, t) for c, t in enumerate(TITLES)] + [(1, 0, '全棉府绸'), (1, 2, '米'), (1, 5, 7)])
cells += formula2(1, 3, struct.pack('<d', 13.75))
cells += formula2(1, 1, struct.pack('<HHHH', 0, 0, 0, 0xFFFF)) + rec(0x0007, bytes([4]) + '漂白'.encode('gbk'))
cells += formula2(1, 4, struct.pack('<HHHH', 1, 1, 0, 0xFFFF))
cells += formula2(2, 0, struct.pack('<HHHH', 0, 0, 0, 0xFFFF)) + rec(0x0007, bytes([4]) + '涤纶'.encode('gbk'))
cells += formula2(2, 3, struct.pack('<HHHH', 2, 7, 0, 0xFFFF))
save('formulas_biff2.xls', cells + rec(0x000A, b''))


# --- Workbooks written record by record (biff.py beside this file): the
# structures a reader must handle that the writers above never make.
from biff import (END, FREE, blank, bof, boolerr, book8, bytestr, cfb, font8, format8, formula, label8, labelsst,
                  mulblank, mulrk, number, rec, result_number, result_special, rk, rk_float, rk_hundredths, rk_int, sst,
                  xf8, xlstr)


def globals8(strings_sst, formats=(), cell_xfs=(), datemode=0):
    """BIFF8 globals: code page, date system, fonts, number formats, the 16
    style XFs and the default cell XF (15), then `cell_xfs` (format indexes)
    from 16 on, and the SST."""
    xfs = [xf8(0, style=True)] * 15 + [xf8(0)] + [xf8(f) for f in cell_xfs]
    return ([rec(0x0042, struct.pack('<H', 1200)), rec(0x0022, struct.pack('<H', datemode))] + [font8()] * 5 +
            [format8(i, t) for i, t in formats] + xfs + [strings_sst])


def plain_sst(strings):
    return sst(len(strings), len(strings), [xlstr(s) for s in strings])


def titles_row(first=0):
    return [labelsst(0, c, first + c) for c in range(6)]


# One empty text anywhere: an empty shared string (the colour of row 2), a
# formula whose result is the empty text (the sale price of row 2), and on
# the second sheet an empty shared string and an empty LABEL.
strings = TITLES + ['全棉府绸', '', '米', '涤纶', '黑', '第二页']
sheet1 = titles_row() + [
    labelsst(1, 0, 6), labelsst(1, 1, 7), labelsst(1, 2, 8),
    formula(1, 3, result_special(0)), rec(0x0207, xlstr('')),
    number(1, 4, 9.8), rk(1, 5, rk_int(1200)),
    labelsst(2, 0, 9), labelsst(2, 1, 10), labelsst(2, 2, 8), mulrk(2, 3, [rk_int(8), rk_hundredths(650), rk_int(300)]),
]
sheet2 = [labelsst(0, 0, 7), label8(1, 0, ''), labelsst(2, 0, 11)]
save('empty_texts_biff8.xls', cfb([('Workbook', book8(globals8(plain_sst(strings)), [('Sheet1', sheet1),
                                                                                    ('Sheet2', sheet2)]))]))

# Every kind of cell record, and dates in the formats a spreadsheet program
# gives them (XF 16 on: built-in 14 m/d/yy, a date and time of our own,
# built-in 20 h:mm, built-in 31 of the Chinese edition, yyyy-mm-dd, and a
# number format that only shows a "d").
strings = ['漂白', '', ' 有空格 ']
formats = [(164, 'yyyy"年"m"月"d"日" hh:mm'), (165, 'yyyy-mm-dd'), (166, '0.00"d"')]
long_text = 'T/C布' * 2
kinds = [
    number(0, 0, 12.5), rk(0, 1, rk_int(1200)), rk(0, 2, rk_hundredths(1234)), rk(0, 3, rk_float(0.5)),
    rk(0, 4, rk_int(-7) & 0xFFFFFFFF), rk(0, 5, rk_float(-2.5) | 1),
    mulrk(1, 0, [rk_int(1), rk_hundredths(250), rk_float(3.0), rk_int(-1) & 0xFFFFFFFF]), mulblank(1, 4, 2),
    boolerr(2, 0, 1, False), boolerr(2, 1, 0, False), boolerr(2, 2, 0x07, True), boolerr(2, 3, 0x2A, True),
    blank(2, 4), label8(2, 5, 'Ａ布'),
    label8(3, 0, 'Café'), labelsst(3, 1, 0),
    rec(0x00D6, struct.pack('<HHH', 3, 2, 15) + xlstr('红色') + struct.pack('<HHH', 1, 0, 0)),
    labelsst(3, 3, 1), label8(3, 4, ''), labelsst(3, 5, 2),
    formula(4, 0, result_number(22.0)), formula(4, 1, result_special(0)), rec(0x0207, xlstr('府绸')),
    formula(4, 2, result_special(0)), rec(0x0207, xlstr('')), formula(4, 3, result_special(1, 1)),
    formula(4, 4, result_special(2, 0x0F)), formula(4, 5, result_special(3)),
    number(5, 0, 45296, 16), number(5, 1, 45296.75, 17), number(5, 2, 0.5, 18), number(5, 3, 45296, 19),
    number(5, 4, 45296.5, 20), number(5, 5, 12.5, 21),
    # A formula's text in a STRING record and a CONTINUE record, the
    # characters going on in two bytes each after the flag byte.
    formula(6, 0, result_special(0)), rec(0x0207, struct.pack('<HB', len(long_text), 0) + b'T/C'),
    rec(0x003C, b'\x01' + long_text[3:].encode('utf-16-le')),
    number(6, 6, 99),
]
save('cell_kinds_biff8.xls',
     cfb([('Workbook', book8(globals8(plain_sst(strings), formats, [14, 164, 20, 31, 165, 166]),
                             [('Sheet1', kinds), ('Sheet2', [label8(0, 0, '第二页')])]))]))


# Shared strings going on in CONTINUE records: a string cut between two
# characters (the rest led by a flag byte saying one or two bytes a
# character, which may differ from the string's own), a cut between two
# strings, inside a string's formatting runs and inside its phonetic block.
def head(text, wide, rich=0, ext=0):
    flags = (1 if wide else 0) | (8 if rich else 0) | (4 if ext else 0)
    return (struct.pack('<HB', len(text), flags) + (struct.pack('<H', rich) if rich else b'') +
            (struct.pack('<I', ext) if ext else b''))


def chars(text, wide):
    return text.encode('utf-16-le') if wide else text.encode('latin-1')


pieces = [xlstr(t) for t in TITLES] + [
    head('全棉府绸', True), chars('全棉', True), None, b'\x01', chars('府绸', True),  # 6
    head('Cotton漂白', False), chars('Cotton', False), None, b'\x01', chars('漂白', True),  # 7
    xlstr('米'), None,  # 8, then a cut between two strings
    head('漂白Cotton', True), chars('漂白', True), None, b'\x00', chars('Cotton', False),  # 9
    head('涤纶', True, rich=2), chars('涤纶', True), struct.pack('<HH', 0, 0), None, struct.pack('<HH', 1, 0),  # 10
    head('黑', True, ext=10), chars('黑', True), bytes(4), None, bytes(6),  # 11
    xlstr('T/C布'),  # 12
]
sheet1 = titles_row() + [
    labelsst(1, 0, 6), labelsst(1, 1, 7), labelsst(1, 2, 8), number(1, 3, 12.5), number(1, 4, 9.8), number(1, 5, 1200),
    labelsst(2, 0, 10), labelsst(2, 1, 11), labelsst(2, 2, 8), number(2, 3, 8), number(2, 4, 6.5), number(2, 5, 300),
    labelsst(3, 0, 9), labelsst(3, 2, 8), labelsst(4, 0, 12), labelsst(4, 1, 7),
]
save('sst_continue_biff8.xls', cfb([('Workbook', book8(globals8(sst(20, 13, pieces)), [('Sheet1', sheet1)]))]))


# BIFF5 (a "Book" stream), BIFF4 and BIFF3 (worksheet files of their own):
# texts in GBK, the 1904 date system, formats and XFs of their own kinds.
def cells5(version):
    """The same goods cells in the records of BIFF3 to BIFF5."""
    def text(r, c, t):
        return rec(0x0204, struct.pack('<HHH', r, c, 15) + bytestr(t.encode('gbk')))
    out = [text(0, c, t) for c, t in enumerate(TITLES)]
    out += [text(1, 0, '全棉府绸'), text(1, 1, '漂白'), text(1, 2, '米'), rec(0x0203, struct.pack('<HHHd', 1, 3, 15, 12.5)),
            rec(0x027E, struct.pack('<HHHI', 1, 4, 15, rk_hundredths(980))), rec(0x027E, struct.pack('<HHHI', 1, 5, 16,
                                                                                                      rk_int(1200)))]
    out += [formula(2, 0, result_special(0), version=version), rec(0x0207, bytestr(b'T/C')),
            rec(0x0205, struct.pack('<HHHBB', 2, 1, 15, 1, 0)), rec(0x0205, struct.pack('<HHHBB', 2, 2, 15, 0x07, 1)),
            formula(2, 3, result_number(8), version=version), rec(0x0201, struct.pack('<HHH', 2, 4, 15)),
            rec(0x0203, struct.pack('<HHHd', 2, 5, 17, 1.5))]
    return out


def format5(version, index, t):
    if version == 5:
        return rec(0x041E, struct.pack('<H', index) + bytestr(t.encode('latin-1'), 1))
    if version == 4:
        return rec(0x041E, struct.pack('<H', 0) + bytestr(t.encode('latin-1'), 1))
    return rec(0x001E, bytestr(t.encode('latin-1'), 1))


def xf5(version, fmt):
    if version == 5:
        return rec(0x00E0, struct.pack('<HHHHHHHH', 0, fmt, 0x0001, 0x20, 0, 0, 0, 0))
    return rec(0x0443 if version == 4 else 0x0243, struct.pack('<BBHHHHH', 0, fmt, 0x0001, 0, 0, 0, 0))


def font5():
    return rec(0x0031, struct.pack('<HHHHHBBBB', 200, 0, 0x7FFF, 400, 0, 0, 0, 134, 0) + bytestr(b'Arial', 1))


def sheet5(version):
    # Format 0 General, 1 "0.00", 2 a date (yyyy-mm-dd); XF 16 shows 0.00 and
    # XF 17 the date; the date cell holds 1.5, 1904-01-02 in the 1904 system.
    if version == 5:
        formats = [format5(5, 164, 'yyyy-mm-dd')]
        xfs = [xf5(5, 0)] * 16 + [xf5(5, 2), xf5(5, 164)]
    else:
        formats = [format5(version, 0, t) for t in ('General', '0.00', 'yyyy-mm-dd')]
        xfs = [xf5(version, 0)] * 16 + [xf5(version, 1), xf5(version, 2)]
    return [rec(0x0042, struct.pack('<H', 936)), rec(0x0022, struct.pack('<H', 1))], [font5()] * 5 + formats + xfs


def book5():
    first, second = sheet5(5)
    sheets = [cells5(5), [rec(0x0204, struct.pack('<HHH', 0, 0, 15) + bytestr('第二页'.encode('gbk')))]]
    head = bof(5, 0x0005) + b''.join(first + second)
    pos = len(head) + sum(4 + 7 + 6 for _ in sheets) + 4
    bounds, bodies = b'', b''
    for i, records in enumerate(sheets):
        bounds += rec(0x0085, struct.pack('<IH', pos + len(bodies), 0) + bytestr(b'Sheet%d' % (i + 1), 1))
        bodies += bof(5) + b''.join(records) + rec(0x000A, b'')
    return head + bounds + rec(0x000A, b'') + bodies


save('cells_biff5.xls', cfb([('Book', book5())]))
for v in (3, 4):
    first, second = sheet5(v)
    save('cells_biff%d.xls' % v, bof(v) + b''.join(first + second + cells5(v)) + rec(0x000A, b''))

# Sectors of 4096 bytes (a compound file of version 4), the workbook stream
# long enough to lie in them rather than in the mini stream.
stream = book8(globals8(plain_sst(TITLES + ['全棉府绸', '漂白', '米'])),
               [('Sheet1', titles_row() + [labelsst(1, 0, 6), labelsst(1, 1, 7), labelsst(1, 2, 8),
                                           number(1, 3, 12.5), number(1, 4, 9.8), number(1, 5, 1200)])])
save('v4_sectors_biff8.xls', cfb([('Workbook', stream + bytes(4096 - len(stream)))], shift=12))


# --- Files whose declared sizes lie, and damaged chains of sectors

# A BIFF2 sheet of three goods rows whose DIMENSIONS declares 65,535 rows
# of 256 columns.
dims = rec(0x0000, struct.pack('<HHHH', 0, 0xFFFF, 0, 256))
rows = biff2([(0, c, t) for c, t in enumerate(TITLES)] + [(1, c, v) for c, v in enumerate(GOODS[1])] +
             [(2, c, v) for c, v in enumerate(GOODS[2])])
save('huge_rows_biff2.xls', rows[:8] + dims + rows[8:] + rec(0x000A, b''))

# A goods workbook whose SST declares 4,294,967,295 strings (it holds 9)
# and whose DIMENSIONS 65,536 rows of 256 columns.
goods_sheet = [rec(0x0200, struct.pack('<IIHHH', 0, 65536, 0, 256, 0))] + sheet1[:12]
save('huge_sst_biff8.xls', cfb([('Workbook', book8(globals8(sst(0xFFFFFFFF, 0xFFFFFFFF, pieces[:18])),
                                                   [('Sheet1', goods_sheet)]))]))


def header_lies(data):
    """The compound file's header declares 2,147,483,647 table sectors,
    extension sectors, mini table sectors and directory sectors."""
    data = bytearray(data)
    for at in (0x28, 0x2C, 0x40, 0x48):
        data[at:at + 4] = struct.pack('<I', 0x7FFFFFFF)
    return bytes(data)


regular = cfb([('Workbook', stream + bytes(4096 - len(stream)))])
save('huge_counts_biff8.xls', header_lies(regular))


def fat_entry(data, sector, value):
    data = bytearray(data)
    at = 512 + sector * 4
    data[at:at + 4] = struct.pack('<I', value)
    return bytes(data)


# The workbook stream (sectors 2 to 9 of `regular`) runs back into its own
# first sector, or on to a sector far past the end of the file.
save('loop_chain_biff8.xls', fat_entry(regular, 5, 2))
save('past_end_biff8.xls', fat_entry(regular, 5, 0x00FFFFF0))


def big(path):
    """A workbook of more than 7 MB, its allocation table longer than the
    header lists (extension sectors): a second sheet of 440,000 numbers
    lies before the goods sheet, which lies past the 7 MB mark."""
    filler = [number(r % 65536, r // 65536, r) for r in range(440000)]
    goods = titles_row() + [labelsst(1, 0, 6), labelsst(1, 1, 7), labelsst(1, 2, 8), number(1, 3, 12.5),
                            number(1, 4, 9.8), number(1, 5, 1200)]
    data = book8(globals8(plain_sst(TITLES + ['全棉府绸', '漂白', '米'])), [('Sheet1', goods), ('Sheet2', filler)],
                 order=[1, 0])
    with open(path, 'wb') as f:
        f.write(cfb([('Workbook', data)]))

if big_only:
    big(os.path.join(out, 'big_difat_biff8.xls'))
