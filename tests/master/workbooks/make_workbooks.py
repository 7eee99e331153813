#!/usr/bin/python3
# Writes the small workbooks of this folder that are made from scratch or by
# mutating a small workbook (see README.md). Needs python3-xlwt:
#   /usr/bin/python3 tests/master/workbooks/make_workbooks.py tests/master/workbooks
import os
import struct
import sys

import xlwt

out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
TITLES = ['商品名称', '颜色', '单位', '销售单价', '进货单价', '库存数量']


def save(name, data):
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
