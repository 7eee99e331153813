#!/usr/bin/python3
# Reads each workbook with the workbook reader program and with python3-xlrd
# and says, one line a file, whether they read the first sheet alike:
#   /usr/bin/python3 agree_with_xlrd.py <reader> <file>...
# "<name>: agree", "<name>: xlrd refuses" (nothing to compare), or
# "<name>: differs ..." / "<name>: the reader refuses it". Alike means the
# same cells with the same values: texts equal, numbers equal to the last
# bit, TRUE/FALSE as 1/0, an error value as its text (a formula's error as
# a formula without a result), a date as the date, the time or both of the
# moment xlrd gives; empty texts and blank cells alike as nothing.
import subprocess
import sys

import xlrd


def ours(reader, path):
    run = subprocess.run([reader, path, '256'], capture_output=True)
    if run.returncode != 0:
        return None
    cells = {}
    for line in run.stdout.decode('utf-8').split('\n')[1:-2]:
        row, column, kind, text = line.split('\t', 3)
        text = text.replace('\\t', '\t').replace('\\n', '\n').replace('\\r', '\r').replace('\\\\', '\\')
        cells[(int(row), int(column))] = (kind, text)
    return cells


def alike(book, cell, mine):
    kind, text = mine
    if cell.ctype == xlrd.XL_CELL_TEXT:
        return kind in 'ts' and text == cell.value
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        return kind in 'nf' and float(text) == cell.value
    if cell.ctype == xlrd.XL_CELL_BOOLEAN:
        return kind in 'nb' and float(text) == cell.value
    if cell.ctype == xlrd.XL_CELL_ERROR:
        return (kind == 't' and text == xlrd.error_text_from_code[cell.value]) or (kind == 'z' and text == '')
    if cell.ctype == xlrd.XL_CELL_DATE:
        try:
            y, mo, d, h, mi, s = xlrd.xldate_as_tuple(cell.value, book.datemode)
        except xlrd.xldate.XLDateError:
            return True  # a moment xlrd cannot date: nothing to compare
        date, time = '%04d-%02d-%02d' % (y, mo, d), '%02d:%02d:%02d' % (h, mi, s)
        return kind == 'd' and text in (date, time, date + ' ' + time)
    return False


def compare(reader, path):
    try:
        book = xlrd.open_workbook(path, logfile=open('/dev/null', 'w'))
        sheet = book.sheet_by_index(0)
    except Exception:
        return 'xlrd refuses'
    mine = ours(reader, path)
    if mine is None:
        return 'the reader refuses it'
    differences = []
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            got = mine.pop((r, c), None)
            empty = cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK) or (
                cell.ctype == xlrd.XL_CELL_TEXT and cell.value == '')
            if empty:
                ok = got is None or (got[0] in 'tsz' and got[1] == '')
            else:
                ok = got is not None and alike(book, cell, got)
            if not ok:
                differences.append('(%d,%d) xlrd %r, reader %r' % (r, c, cell, got))
    differences += ['(%d,%d) reader %r outside the sheet' % (k[0], k[1], v) for k, v in mine.items()]
    return 'agree' if not differences else 'differs ' + '; '.join(differences[:5])


for path in sys.argv[2:]:
    print('%s: %s' % (path.rsplit('/', 1)[-1], compare(sys.argv[1], path)))
