#!/usr/bin/env python3
"""Generates src/services/pinyintable.cpp: the syllable list and the index
of every two-byte GBK cell to the number of its reading.

Reads the Unihan readings of the Unicode Character Database as Debian's
`unicode-data` package ships them (/usr/share/unicode/Unihan_Readings.txt.bz2,
fields kMandarin, kHanyuPinyin, kXHC1983, kTGHZ2013, kHanyuPinlu, kKorean),
and maps the GBK cells to characters through glibc iconv ("GBK"), the same
conversion the program uses at run time. Not run by the build:

    apt-get install unicode-data
    python3 tools/pinyin/gen_pinyin_table.py [Unihan_Readings.txt(.bz2)] > src/services/pinyintable.cpp

Rules:
  * rows 0xA1-0xA9 (symbols), row 0xFE and column 0x7F hold 0; so does any
    cell iconv does not map, or maps outside the CJK ideographs;
  * a character's reading is, in this order: the override list below, the
    first kMandarin value, the first value of kHanyuPinlu, kXHC1983,
    kTGHZ2013, kHanyuPinyin; toneless, u-umlaut written "v" (but "ue" after
    l and n: lue, nue);
  * a character without a Mandarin reading takes its Korean reading
    (kKorean) when that syllable is in the list;
  * readings outside the syllable list give 0.
"""
import bz2
import ctypes
import ctypes.util
import re
import sys
import unicodedata

SYLLABLES = """
a aes ai an ang ao
ba bai baike baiwa ban bang bao be bei ben beng bi bia bian biao bie bin bing bo bu
ca cai cal can cang cao ce cen ceng ceok ceom ceon ceor cha chai chan chang chao che chen cheng chi chong chou chu chua chuai chuan chuang chui chun chuo ci cis cong cou cu cuan cui cun cuo
da dai dan dang dao de defa dei deli dem den deng deo di dia dian diao die dim ding diu dong dou du duan dug dui dul dun duo
e ei en eng eo eol eom eos er
fa fan fang fei fen feng fenwa fiao fo fou fu fui
ga gad gai gan gang gao ge gei gen geng geo geu gib go gong gongli gou gu gua guai guan guang gui gun guo
ha hai hal han hang hao haoke he hei hem hen heng heui ho hol hong hou hu hua huai huan huang hui hun huo hwa hweong
i
ji jia jialun jian jiang jiao jie jin jing jiong jiu jou ju juan jue jun
ka kai kal kan kang kao ke keg kei kem ken keng keo keol keop keos keum ki kong kos kou ku kua kuai kuan kuang kui kun kuo kweok kwi
la lai lan lang lao le lei lem len leng li lia lian liang liao lie lin ling liu liwa lo long lou lu luan lue lun luo lv
m ma mai man mang mangmi mao mas me mei men meng meo mi mian miao mie min ming miu mo mol mou mu myeo myeon myeong
n na nai nan nang nao ne nei nem nen neng neus ng ngag ngai ngam ni nian niang niao nie nin ning niu nong nou nu nuan nue nun nung nuo nv nve
o oes ol on ou
pa pai pak pan pang pao pei pen peng peol phas phdeng phoi phos pi pian piao pie pin ping po pou ppun pu
q qi qia qian qiang qianke qianwa qiao qie qin qing qiong qiu qu quan que qun
ra ram ran rang rao re ren reng ri rong rou ru rua ruan rui run ruo
sa saeng sai sal san sang sao se sed sei sen seng seo seon sha shai shan shang shao she shei shen sheng shi shike shiwa shou shu shua shuai shuan shuang shui shun shuo shw si so sol song sou su suan sui sun suo
ta tae tai tan tang tao tap te tei teng teo teul teun ti tian tiao tie ting tiu tol ton tong tou tu tuan tui tun tuo
uu
wa wai wan wang wei wen weng wie wo wu
xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun
ya yan yang yao ye yen yi yin ying yo yong you yu yuan yue yug yun
za zad zai zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zo zong zou zu zuan zui zun zuo
""".split()

# Where the reading the mnemonic codes use differs from the first Unihan
# reading: the reading common in trade names (行 as in 银行, 调 as in 空调,
# 仔 as in 牛仔布), a few readings the codes have always used, and the
# one-character units written with two syllables.
OVERRIDES = {
    "丂": "yu",
    "行": "hang",
    "调": "tiao",
    "仔": "zai",
    "咳": "ke",
    "埔": "pu",
    "蹒": "pan",
    "彷": "pang",
    "嘸": "m",
    "丆": "myeon",
    "兛": "qianke",
    "瓩": "qianwa",
    "兡": "baike",
    "瓸": "baiwa",
    "瓰": "fenwa",
    "兣": "gongli",
    "兞": "haoke",
    "嗧": "jialun",
    "瓼": "liwa",
    "兙": "shike",
    "瓧": "shiwa",
}

# Readings written without a vowel that the list spells with one.
ALIASES = {"hm": "hem", "hng": "heng"}

# Cells whose readings the mnemonic codes are known by; checked after the
# table is built.
TELLING = dict(item.split(":") for item in """
啊:a 埃:ai 丂:yu 长:zhang 行:hang 重:zhong 单:dan 曾:ceng 厦:sha 还:hai 调:tiao
都:dou 着:zhe 藏:cang 便:bian 率:lv 绿:lv 女:nv 略:lue 虐:nue 粘:zhan 薄:bao
弹:dan 仔:zai 呢:ne 兛:qianke 瓩:qianwa 嘸:m 丆:myeon""".split())

FIELDS = ["kMandarin", "kHanyuPinlu", "kXHC1983", "kTGHZ2013", "kHanyuPinyin"]


def read_unihan(path):
    opener = bz2.open if path.endswith(".bz2") else open
    readings = {}
    with opener(path, "rt", encoding="utf-8") as f:
        for line in f:
            if not line.startswith("U+"):
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in FIELDS or field == "kKorean":
                readings.setdefault(int(code[2:], 16), {})[field] = value
    return readings


def values(field, value):
    """The readings of a field's value, the usual one first."""
    if field == "kHanyuPinlu":          # lǜ(173) shuài(58)
        return [v.split("(")[0] for v in value.split()]
    if field in ("kXHC1983", "kTGHZ2013", "kHanyuPinyin"):  # 0742.040:lǜ 1072.010:shuài
        return [r for v in value.split() for r in v.split(":", 1)[1].split(",")]
    return value.split()                # kMandarin: lǜ [Taiwan reading]


def toneless(reading):
    """Lower case without tone marks; ü as v, but lüe/nüe as lue/nue."""
    out = []
    for ch in unicodedata.normalize("NFD", reading.lower()):
        if ch == "\u0308":               # the diaeresis of ü
            out[-1] = "v"
        elif unicodedata.category(ch) != "Mn":
            out.append(ch)
    text = re.sub(r"^([ln])ve$", r"\1ue", "".join(out))
    return ALIASES.get(text, text)


class Iconv:
    def __init__(self):
        libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.libc = libc
        libc.iconv_open.restype = ctypes.c_void_p
        libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        libc.iconv.restype = ctypes.c_size_t
        libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                               ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
        self.cd = libc.iconv_open(b"UCS-4LE", b"GBK")
        self.gbk = {}

    def encode(self, ch):
        """The two GBK bytes of a character (by the reverse of decode)."""
        if not self.gbk:
            for lead in range(0x81, 0xFF):
                for trail in range(0x40, 0xFF):
                    cps = self.decode(bytes([lead, trail]))
                    if cps and len(cps) == 1:
                        self.gbk.setdefault(chr(cps[0]), (lead, trail))
        return self.gbk[ch]

    def decode(self, data):
        """The code points of the bytes, or None when they do not convert whole."""
        self.libc.iconv(self.cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(16)
        inp = ctypes.c_char_p(ctypes.addressof(inbuf))
        outp = ctypes.c_char_p(ctypes.addressof(outbuf))
        inleft = ctypes.c_size_t(len(data))
        outleft = ctypes.c_size_t(16)
        r = self.libc.iconv(self.cd, ctypes.byref(inp), ctypes.byref(inleft), ctypes.byref(outp), ctypes.byref(outleft))
        if r == ctypes.c_size_t(-1).value or inleft.value != 0:
            return None
        n = 16 - outleft.value
        raw = outbuf.raw[:n]
        return [int.from_bytes(raw[i:i + 4], "little") for i in range(0, n, 4)]


def is_ideograph(cp):
    return (0x3400 <= cp <= 0x4DBF or 0x4E00 <= cp <= 0x9FFF or 0xF900 <= cp <= 0xFAFF
            or 0x20000 <= cp <= 0x3FFFF or cp == 0x3007)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/Unihan_Readings.txt.bz2"
    readings = read_unihan(path)
    number = {s: i + 1 for i, s in enumerate(SYLLABLES)}
    assert len(SYLLABLES) == 526, len(SYLLABLES)
    overrides = {ord(k): v for k, v in OVERRIDES.items()}
    for v in overrides.values():
        assert v in number, v
    conv = Iconv()

    index = [[0] * 191 for _ in range(126)]
    unread = []
    for lead in range(0x81, 0xFF):
        if 0xA1 <= lead <= 0xA9 or lead == 0xFE:
            continue
        for trail in range(0x40, 0xFF):
            if trail == 0x7F:
                continue
            cps = conv.decode(bytes([lead, trail]))
            if not cps or len(cps) != 1 or not is_ideograph(cps[0]):
                continue
            cp = cps[0]
            syllable = overrides.get(cp)
            fields = readings.get(cp, {})
            if not any(f in fields for f in FIELDS):
                # A compatibility ideograph reads as the character it stands for.
                base = unicodedata.normalize("NFKC", chr(cp))
                if len(base) == 1 and base != chr(cp):
                    fields = readings.get(ord(base), fields)
            if syllable is None:
                candidates = [toneless(r) for f in FIELDS if f in fields for r in values(f, fields[f])]
                syllable = next((c for c in candidates if c in number), candidates[0] if candidates else None)
            if syllable is None and "kKorean" in fields:
                korean = fields["kKorean"].split()[0].lower()
                if korean in number:
                    syllable = korean
            if syllable in number:
                index[lead - 0x81][trail - 0x40] = number[syllable]
            else:
                unread.append("%02X%02X U+%04X %s %s" % (lead, trail, cp, chr(cp), syllable))

    wrong = []
    for ch, expected in TELLING.items():
        lead, trail = conv.encode(ch)
        got = index[lead - 0x81][trail - 0x40]
        if not got or SYLLABLES[got - 1] != expected:
            wrong.append((ch, expected, got and SYLLABLES[got - 1]))
    if wrong:
        sys.exit("telling cells differ: %s" % wrong)

    filled = sum(1 for row in index for cell in row if cell)
    print("non-zero cells: %d; ideographs without a reading in the list: %d" % (filled, len(unread)),
          file=sys.stderr)
    for u in unread:
        print("  " + u, file=sys.stderr)

    out = sys.stdout
    out.write("// Generated by tools/pinyin/gen_pinyin_table.py from the Unihan readings of\n")
    out.write("// the Unicode Character Database (Debian package unicode-data,\n")
    out.write("// Unihan_Readings.txt) with GBK cells mapped through glibc iconv. Do not\n")
    out.write("// edit: change the generator and run it again.\n")
    out.write("#include \"services/pinyin.h\"\n\n")
    out.write("const char *const PinyinSyllables[526] = {\n")
    for i in range(0, len(SYLLABLES), 10):
        out.write("    " + " ".join('"%s",' % s for s in SYLLABLES[i:i + 10]) + "\n")
    out.write("};\n\n")
    out.write("// Row: lead byte - 0x81; column: trail byte - 0x40. %d cells are non-zero.\n" % filled)
    out.write("const quint16 PinyinIndex[126][191] = {\n")
    for r, row in enumerate(index):
        out.write("    // %02X\n    {" % (r + 0x81))
        for c in range(0, 191, 24):
            chunk = ",".join(str(v) for v in row[c:c + 24])
            out.write(("" if c == 0 else "\n     ") + chunk + ("," if c + 24 < 191 else ""))
        out.write("},\n")
    out.write("};\n")


if __name__ == "__main__":
    main()
