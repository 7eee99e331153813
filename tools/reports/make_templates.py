#!/usr/bin/env python3
"""Writes the ten document templates and the two statement templates of resources/report/.

Reads nothing: the layouts are defined below. Run it from anywhere:

    python3 tools/reports/make_templates.py            (writes resources/report/*.rmf)
    python3 tools/reports/make_templates.py OUT_DIR    (writes them elsewhere)

The templates print the print staging rows (tb_khb header rows, tb_mxb lines
linked by zdjh). File names: sdg* outbound (sales), sdgr* inbound; no digit
half sheet (241 x 140 mm, 10 lines), 3 third sheet (241 x 93 mm, 4 lines),
4 A4 (up to 250 lines flowing over physical pages); a trailing k is the plain
variant, without it the variant with the party's running balance. sdgdz and
sdgdzr are the statements of account of customers and of suppliers (A4, one
tb_khb row per party, its lines linked by khmc).
Positions and sizes are in 0.1 mm. A text that does not fit its box is made
smaller (down to 6 pt) and wraps; on A4 a line's row grows (maxHeight) so that
its texts fit; what still cannot fit is printed whole in place of the blank
rows of the form's last page, or after the form where they have no room.
"""
import json
import os
import sys

FAMILIES = ["SimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "HanaMinB"]

# Table columns: (title, field text, share of the width, alignment).
COLUMNS = [
    ("序号", "[#row]", 45, "center"),
    ("商品名称", "[spmc]", 165, "left"),
    ("颜色", "[xhgg]", 90, "left"),
    ("单位", "[dw]", 50, "center"),
    ("条数", "[ts]", 55, "right"),
    ("重量", "[sl]", 80, "right"),
    ("单价", "[dj]", 70, "right"),
    ("金额", "[je]", 95, "right"),
    ("明细重量", "[mx]", 210, "left"),
    ("备注", "[bz]", 115, "left"),
]

PAPERS = {
    # page size (mm), margins (mm), content width (0.1 mm), fonts (pt), row heights (0.1 mm)
    "half": dict(
        width=241, height=140, margins=dict(left=8, top=6, right=8, bottom=5),
        title=16, sub=8, body=9, small=8.5,
        h_title=75, h_sub=40, h_info=48, h_head=55, h_row=65, h_sum=55, h_total=60,
        h_arrears=50, h_line=48, h_pagefoot=45, gap=8, rows=10, subtotal="本页合计", grow=0,
    ),
    "third": dict(
        width=241, height=93, margins=dict(left=8, top=5, right=8, bottom=4),
        title=13, sub=7.5, body=8.5, small=8,
        h_title=60, h_sub=32, h_info=44, h_head=50, h_row=62, h_sum=50, h_total=55,
        h_arrears=46, h_line=44, h_pagefoot=35, gap=5, rows=4, subtotal="本页合计", grow=0,
    ),
    "a4": dict(
        width=210, height=297, margins=dict(left=12, top=12, right=12, bottom=10),
        title=18, sub=9, body=9.5, small=9,
        h_title=100, h_sub=45, h_info=55, h_head=65, h_row=60, h_sum=60, h_total=65,
        h_arrears=55, h_line=55, h_pagefoot=50, gap=12, rows=0, subtotal="本页小计", grow=130,
    ),
}

KINDS = {
    "out": dict(
        party="客户", paid="本次收款", sign="客户签收：",
        arrears=["上期欠款", "本单欠款", "累计欠款", "累计已收"],
        title="销售单",
    ),
    "in": dict(
        party="供应商", paid="本次付款", sign="仓库验收：",
        arrears=["上期应付", "本单未付", "累计应付", "累计已付"],
        title="入库单",
    ),
}

FILES = [
    # name, paper, kind, with the running balance
    ("sdg", "half", "out", True),
    ("sdgk", "half", "out", False),
    ("sdgr", "half", "in", True),
    ("sdgrk", "half", "in", False),
    ("sdg3", "third", "out", True),
    ("sdg3k", "third", "out", False),
    ("sdgr3", "third", "in", True),
    ("sdgr3k", "third", "in", False),
    ("sdg4", "a4", "out", False),
    ("sdgr4", "a4", "in", False),
]

RULE = 2      # table rules, 0.2 mm
BORDER = 5    # the table's outer frame, 0.5 mm
PAD = 10      # 1 mm inside a cell


def text(x, y, w, h, value, size, bold=False, align="left", frame="", wrap=False, shrink=False,
         line=RULE, padding=PAD, valign="middle"):
    return {
        "type": "text", "x": x, "y": y, "width": w, "height": h, "text": value,
        "size": size, "bold": bold, "align": align, "valign": valign, "wrap": wrap,
        "shrink": shrink, "frame": frame, "lineWidth": line, "padding": padding,
    }


def rect(x, y, w, h, line=RULE, fill=""):
    item = {"type": "rect", "x": x, "y": y, "width": w, "height": h, "lineWidth": line}
    if fill:
        item["fill"] = fill
    return item


def line(x, y, w, h, width=RULE):
    return {"type": "line", "x": x, "y": y, "width": w, "height": h, "lineWidth": width}


def column_edges(content_width):
    total = sum(c[2] for c in COLUMNS)
    edges = [0]
    acc = 0
    for c in COLUMNS:
        acc += c[2]
        edges.append(round(acc * content_width / total))
    return edges


def columns_span(edges, first, last):
    """x and width of columns first..last (inclusive)."""
    return edges[first], edges[last + 1] - edges[first]


def table_row(edges, y, h, texts, size, bold=False, aligns=None):
    """A ruled table row: one framed cell per entry of texts (index -> value)."""
    items = []
    for i, value in enumerate(texts):
        x, w = columns_span(edges, i, i)
        align = aligns[i] if aligns else COLUMNS[i][3]
        items.append(text(x, y, w, h, value, size, bold=bold, align=align, frame="LTRB",
                          wrap=True, shrink=True))
    return items


def outer_frame(edges, y, h):
    """The thick sides of the table around one band's part of it."""
    right = edges[-1]
    return [line(0, y, 0, h, BORDER), line(right, y, 0, h, BORDER)]


def build(name, paper_key, kind_key, arrears):
    p = PAPERS[paper_key]
    k = KINDS[kind_key]
    m = p["margins"]
    cw = (p["width"] - m["left"] - m["right"]) * 10
    edges = column_edges(cw)
    body, small = p["body"], p["small"]

    # Master header: title, company line, the party block, the table's head.
    header = []
    y = 0
    header.append(text(0, y, cw, p["h_title"], "[gsmc]", p["title"], bold=True, align="center", wrap=True,
                       shrink=True))
    y += p["h_title"]
    header.append(text(0, y, cw, p["h_sub"], "地址：[gsdz]　　电话：[gsdh]", p["sub"], align="center", wrap=True,
                       shrink=True))
    y += p["h_sub"]
    info = [
        [(f"{k['party']}：[khmc]", 0, int(cw * 0.44)),
         ("电话：[khdh]", int(cw * 0.44), int(cw * 0.27)),
         ("日期：[drq]", int(cw * 0.71), cw - int(cw * 0.71))],
        [("地址：[khdz]", 0, int(cw * 0.44)),
         ("手工单号：[sgdh]", int(cw * 0.44), int(cw * 0.27)),
         ("单号：[djh]", int(cw * 0.71), cw - int(cw * 0.71))],
    ]
    for row in info:
        for value, x, w in row:
            header.append(text(x, y, w, p["h_info"], value, body, wrap=True, shrink=True, padding=0))
        y += p["h_info"]
    y += p["gap"] // 2
    header.append(rect(0, y, cw, p["h_head"], line=0, fill="#e8e8e8"))
    header += table_row(edges, y, p["h_head"], [c[0] for c in COLUMNS], body, bold=True,
                        aligns=["center"] * len(COLUMNS))
    header.append(line(0, y, cw, 0, BORDER))
    header += outer_frame(edges, y, p["h_head"])
    y += p["h_head"]

    # Detail: one ruled row per line.
    detail = table_row(edges, 0, p["h_row"], [c[1] for c in COLUMNS], body)
    detail += outer_frame(edges, 0, p["h_row"])

    # Master footer: sums, total in figures and capitals, balance, signatures.
    footer = []
    fy = 0
    x_sum, w_sum = columns_span(edges, 0, 3)
    footer.append(text(x_sum, fy, w_sum, p["h_sum"], p["subtotal"], body, bold=True, align="center", frame="LTRB"))
    for index, value in ((4, "[sum(ts)]"), (5, "[sum(sl)]"), (6, ""), (7, "[sum(je)]")):
        x, w = columns_span(edges, index, index)
        footer.append(text(x, fy, w, p["h_sum"], value, body, bold=True, align="right", frame="LTRB", shrink=True))
    x, w = columns_span(edges, 8, 9)
    footer.append(text(x, fy, w, p["h_sum"], "", body, frame="LTRB"))
    footer += outer_frame(edges, fy, p["h_sum"])
    fy += p["h_sum"]

    x_money = edges[7]
    x_weight = edges[8]
    footer.append(text(0, fy, x_money, p["h_total"], "合计金额（大写）：[zjedx]", body, bold=True,
                       frame="LTRB", shrink=True))
    footer.append(text(x_money, fy, x_weight - x_money, p["h_total"], "￥[zje]", body, bold=True,
                       align="right", frame="LTRB", shrink=True))
    footer.append(text(x_weight, fy, cw - x_weight, p["h_total"], "总重量：[zsl]　总条数：[total(ts)]", body,
                       frame="LTRB", shrink=True))
    footer += outer_frame(edges, fy, p["h_total"])
    fy += p["h_total"]

    if arrears:
        labels = k["arrears"]
        fields = ["[qcje]", "[bcje]", "[ljje]", "[ljhkje]"]
        quarter = cw / 4
        for i in range(4):
            x0 = round(i * quarter)
            x1 = round((i + 1) * quarter)
            footer.append(text(x0, fy, x1 - x0, p["h_arrears"], f"{labels[i]}：{fields[i]}", body,
                               frame="LTRB", shrink=True))
        footer += outer_frame(edges, fy, p["h_arrears"])
        fy += p["h_arrears"]
    footer.append(line(0, fy, cw, 0, BORDER))

    fy += p["gap"]
    quarter = cw // 4
    signs = [f"{k['paid']}：[ylk]", "经手人：[jsr]", "业务员：[ywy]", k["sign"]]
    for i, value in enumerate(signs):
        footer.append(text(i * quarter, fy, quarter if i < 3 else cw - 3 * quarter, p["h_line"], value, body,
                           shrink=True, padding=0))
    fy += p["h_line"]
    split = int(cw * 0.5)
    footer.append(text(0, fy, split, p["h_line"], "开户银行及账号：[yhzh]", small, shrink=True, padding=0))
    footer.append(text(split, fy, cw - split, p["h_line"], "备注：[zbz]", small, wrap=True, shrink=True, padding=0))
    fy += p["h_line"]

    page_footer = [
        text(0, 0, int(cw * 0.7), p["h_pagefoot"], "[jlz]", small, shrink=True, padding=0),
        text(int(cw * 0.7), 0, cw - int(cw * 0.7), p["h_pagefoot"], "第 [#page] 页　共 [#pages] 页", small,
             align="right", padding=0),
    ]

    detail_band = {"type": "detail", "height": p["h_row"], "items": detail}
    if p["rows"]:
        detail_band["fillRows"] = p["rows"]
    if p["grow"]:
        detail_band["maxHeight"] = p["grow"]
    paper_names = {"half": "二等份 241×140mm", "third": "三等份 241×93mm", "a4": "A4"}
    variant = "，含累计欠款" if arrears else ""
    return report(f"{k['title']}（{paper_names[paper_key]}{variant}）", p, "zdjh", [
        {"type": "masterHeader", "height": y, "items": header},
        detail_band,
        {"type": "masterFooter", "height": fy, "items": footer},
        {"type": "pageFooter", "height": p["h_pagefoot"], "items": page_footer},
    ])


def report(name, paper, link, bands):
    """A template file's contents: its page, fonts and bands."""
    return {
        "format": "fabricdesk-report",
        "version": 1,
        "name": name,
        "page": {"width": paper["width"], "height": paper["height"], "margins": paper["margins"]},
        "font": {"families": FAMILIES, "size": paper["body"]},
        "data": {"link": link},
        "masterNewPage": True,
        "bands": bands,
    }


# Statements of account: (title, field, width, alignment) of the line table.
STATEMENT_COLUMNS = [
    ("序号", "[#row]", 80, "center"),
    ("日期", "[drq]", 190, "center"),
    ("单据号", "[djh]", 290, "left"),
    ("商品名称", "[spmc]", 280, "left"),
    ("颜色", "[xhgg]", 150, "left"),
    ("单位", "[dw]", 90, "center"),
    ("数量", "[sl]", 140, "right"),
    ("单价", "[dj]", 130, "right"),
    ("金额", "[je]", 190, "right"),
    ("手工单号", "[bz]", 220, "left"),
    ("备注", "[zl]", 100, "center"),
]

STATEMENT_KINDS = {
    "sdgdz": dict(title="客户对账单", party="客户", paid="已收金额", owed="未收金额",
                  sign="客户确认（签字盖章）："),
    "sdgdzr": dict(title="供应商对账单", party="供应商", paid="已付金额", owed="未付金额",
                   sign="供应商确认（签字盖章）："),
}


def build_statement(name):
    """A statement: the party's lines (a returned document's marked 退货 in zl),
    the total, what was paid and what is owed on the documents not returned,
    and the returned amount (ljje), so that the total is their sum."""
    k = STATEMENT_KINDS[name]
    p = PAPERS["a4"]
    cw = (p["width"] - p["margins"]["left"] - p["margins"]["right"]) * 10
    body = p["body"]
    edges = [0]
    for column in STATEMENT_COLUMNS:
        edges.append(edges[-1] + column[2])
    assert edges[-1] == cw, edges[-1]

    def cell(i, y, h, value, bold=False, align=None, wrap=False):
        x, w = edges[i], edges[i + 1] - edges[i]
        return text(x, y, w, h, value, body, bold=bold, align=align or STATEMENT_COLUMNS[i][3], frame="LTRB",
                    wrap=wrap, shrink=True)

    header = [
        text(0, 0, cw, 100, "[gsmc]", 18, bold=True, align="center", wrap=True, shrink=True),
        text(0, 100, cw, 45, "地址：[gsdz]　　电话：[gsdh]", 9, align="center", wrap=True, shrink=True),
        text(0, 150, cw, 75, k["title"], 14, bold=True, align="center", shrink=True, padding=0),
        text(0, 230, 1000, 55, f"{k['party']}：[khmc]", body, wrap=True, shrink=True, padding=0),
        text(1000, 230, cw - 1000, 55, "对账期间：[zbz]", body, wrap=True, shrink=True, padding=0),
        text(0, 285, 600, 55, "电话：[khdh]", body, wrap=True, shrink=True, padding=0),
        text(600, 285, cw - 600, 55, "地址：[khdz]", body, wrap=True, shrink=True, padding=0),
        rect(0, 345, cw, 65, line=0, fill="#e8e8e8"),
    ]
    header += [cell(i, 345, 65, c[0], bold=True, align="center", wrap=True) for i, c in enumerate(STATEMENT_COLUMNS)]

    detail = [cell(i, 0, 60, c[1], wrap=True) for i, c in enumerate(STATEMENT_COLUMNS)]

    x_weight, x_money = edges[6], edges[8]
    footer = [
        text(0, 0, x_weight, 60, "合计", body, bold=True, align="center", frame="LTRB"),
        cell(6, 0, 60, "[zsl]", bold=True),
        cell(7, 0, 60, ""),
        cell(8, 0, 60, "[zje]", bold=True),
        text(edges[9], 0, cw - edges[9], 60, "", body, frame="LTRB", shrink=True),
        text(0, 60, x_money, 65, "合计金额（大写）：[zjedx]", body, bold=True, frame="LTRB", shrink=True),
        text(x_money, 60, cw - x_money, 65, "￥[zje]", body, bold=True, align="right", frame="LTRB", shrink=True),
        text(0, 140, 620, 55, f"{k['paid']}：[ylk]", body, shrink=True, padding=0),
        text(620, 140, 620, 55, f"{k['owed']}：[bcje]", body, shrink=True, padding=0),
        text(1240, 140, cw - 1240, 55, "经手人：[jsr]", body, shrink=True, padding=0),
        text(0, 195, 620, 55, "退货金额：[ljje]", body, shrink=True, padding=0),
        text(620, 195, cw - 620, 55, f"合计金额 = {k['paid']} + {k['owed']} + 退货金额（退货单据在备注栏注明“退货”）",
             9, shrink=True, padding=0),
        text(0, 255, cw, 55, "请核对以上账目，如有不符请于收到本对账单后七日内与我方联系，逾期视为无误。", 9,
             shrink=True, padding=0),
        text(0, 325, 930, 55, k["sign"], body, shrink=True, padding=0),
        text(930, 325, cw - 930, 55, "日期：", body, shrink=True, padding=0),
    ]
    page_footer = [
        text(0, 0, 1302, 50, "[gsmc]", 9, shrink=True, padding=0),
        text(1302, 0, cw - 1302, 50, "第[#page]页 共[#pages]页", 9, align="right", padding=0),
    ]
    return report(f"{k['title']}（A4）", p, "khmc", [
        {"type": "masterHeader", "height": 410, "items": header},
        {"type": "detail", "height": 60, "maxHeight": p["grow"], "items": detail},
        {"type": "masterFooter", "height": 385, "items": footer},
        {"type": "pageFooter", "height": 50, "items": page_footer},
    ])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "report")
    out = os.path.normpath(out)
    os.makedirs(out, exist_ok=True)
    templates = [(name, build(name, paper, kind, arrears)) for name, paper, kind, arrears in FILES]
    templates += [(name, build_statement(name)) for name in STATEMENT_KINDS]
    for name, template in templates:
        path = os.path.join(out, name + ".rmf")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(template, f, ensure_ascii=False, indent=1)
            f.write("\n")
        print(path)


if __name__ == "__main__":
    main()
