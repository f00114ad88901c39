#!/usr/bin/env python3
"""Writes the teacher's documents of the program folder into install/Files/.

    python3 tools/write_help_doc.py          (from anywhere)

Help.doc       the operation manual, as RTF (Word and LibreOffice open it under the .doc name);
               pure ASCII, every Chinese character written as an RTF Unicode escape.
教学进度表.txt  a short course schedule, UTF-8 text.

The output depends only on this file, so running it again rewrites the same bytes. Before a file
replaces the old one, its structure is checked (see check_rtf).
"""

import os
import re
import sys
import tempfile

# The teacher's password of a fresh database; the manual states it in one sentence.
TEACHER_PASSWORD = "1"
VERSION = "V5.16"

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FILES = os.path.join(ROOT, "install", "Files")

# --------------------------------------------------------------------------------------------
# The manual as a list of blocks: (kind, content).
#   h1 / h2      headings
#   p            paragraph
#   li           list item (hanging indent); the text carries its own number or bullet
#   note         emphasised paragraph
#   table        list of rows, the first row is the header
#   page         page break

PASSWORD_SENTENCE = "教师的初始操作密码为“" + TEACHER_PASSWORD + "”。"

MANUAL = [
    ("title", "VUDevuvero 沙盘教学教师控制台"),
    ("subtitle", "手工版 " + VERSION + " 操作手册"),
    ("p", "本手册介绍教师控制台的日常使用：登录、设置比赛、每个经营年度的教学流程，以及数据备份与恢复。"
          "建议第一次使用前通读一遍，上课时按“每一年的工作流程”一节逐步操作。"),

    ("h1", "一、控制台简介"),
    ("p", "ERP沙盘课程中，学生分组各自经营一家制造企业，连续经营若干年。一场比赛最多有16家企业，"
          "公司编号为U1至U16，通常经营6年；企业生产P1至P4四种产品，在本地、区域、国内、亚洲、国际五个市场销售。"),
    ("p", "教师控制台是教师使用的程序：设定比赛规模和期初报表，准备每年的市场预测和客户订单，录入各企业的广告费，"
          "召开选单会（排名并发放订单），登记和检查各企业的财务报表，最后评分并进行经营分析。"
          "学生使用各自的企业端程序，两边通过同一个数据库交换数据：企业端看到教师发放的订单，"
          "交货、收款和报表提交的标志也由企业端写入。"),
    ("p", "登录后进入主窗口。窗口上方是图片工具栏，下方是状态栏（显示版本），中间每次显示一个工作窗口。工具栏有七项："),
    ("table", [
        ["工具栏", "用途"],
        ["首页", "选择当前经营年度，常用工具及资料，数据备份、修改登录密码、赛场规模"],
        ["订单管理", "市场预测、订单生成、市场订单、导入/导出订单、卡片订单打印"],
        ["广告录入", "按公司录入当年各市场、各产品的广告费"],
        ["订单分配", "排名计算，按市场和产品发放订单（选单会）"],
        ["报表申报", "登记各公司当年的综合费用表、利润表和资产负债表"],
        ["年度经营结果", "各年权益、总分和各市场的市场老大；打开比赛最终成绩"],
        ["数据分析", "市场占有率、投入产出、财务五力、成本结构、杜邦分析等"],
    ]),
    ("note", "注意：切换工具栏时，当前工作窗口会被关闭，再打开时重新读取数据库。"
             "窗口中尚未保存或提交的输入会丢失，请先保存再切换。"),

    ("h1", "二、登录"),
    ("li", "1. 启动程序，出现登录窗口（标题“手工版”）。同一台计算机上只能运行一个控制台；"
           "重复启动时提示“手工版zorada已经启动”，并把已经运行的窗口调到前面。"),
    ("li", "2. 在“操作密码”框中输入密码，按“确定”或回车键。" + PASSWORD_SENTENCE +
           "第一次登录后请在首页用“修改登录密码”换成自己的密码。"),
    ("li", "3. 登录窗口下方显示应用程序版本和最后一次备份的时间；没有备份时显示“未进行数据备份”。"),
    ("p", "登录时可能出现的提示："),
    ("table", [
        ["提示", "含义与处理"],
        ["输入有误", "密码不正确，重新输入即可，没有次数限制"],
        ["没有发现标准数据库,请使用数据恢复功能!", "服务器上没有比赛数据库，请点登录窗口的“恢复数据库”"],
        ["软件版本与数据库版本不相符！", "数据库来自其它版本，请恢复本版本的备份"],
        ["数据库连接失败: ……", "数据库服务器不可用，程序结束；请检查服务器和程序文件夹中的 config.ini"],
    ]),
    ("p", "程序文件夹中的 config.ini 只有一行内容：数据库服务器的名称或地址。"),

    ("h1", "三、设置比赛"),
    ("p", "开课前先设定比赛规模。在首页点击“赛场规模”，打开“系统初始化”窗口："),
    ("li", "1. 企业数量：选择参加比赛的公司数（1至16家），公司编号依次为U1、U2……"),
    ("li", "2. 经营时间：选择经营年数（6年）。"),
    ("li", "3. 创业模式：勾选后，各公司期初只有现金和股东资本，其余项目都为0，现金默认为65；"
           "不勾选时使用标准期初报表（应收款、在制品、产成品、原材料、厂房、设备、长期贷款等），现金默认为20，"
           "股东资本等于现金加30。“现金”框中的数额可以修改。"),
    ("li", "4. 期初报表设置：点击后打开“财务报表初始化”窗口，可以查看并修改期初资产负债表"
           "（以U1为例）；按“确定”时检查资产与负债和权益是否相等，相等才把这张报表写给所有公司。"),
    ("li", "5. 按“确定”，回答“你确定要进行赛场规模重新设定吗？”。系统清除上一场比赛的数据："
           "订单的分配、销售排名、各年报表、公司信息和广告费，然后按新的规模重新建立；教师的登录密码保留。"),
    ("li", "6. 公司数为6至16家时，系统询问“导入N组市场预测及订单吗？”。选“是”会从程序文件夹的 orders 文件夹"
           "导入对应组数的现成订单文件（例如“9年_8组_市场订单.csv”），其中包含市场预测和全部市场订单。"),
    ("li", "7. 出现“企业规模设置完毕”即完成。"),
    ("note", "重新设定赛场规模会清除正在进行的比赛。设定之前，请先在首页做一次数据备份。"),

    ("h1", "四、每一年的工作流程"),
    ("p", "每个经营年度按下面的顺序进行。所有窗口都按首页选定的年度工作。"),

    ("h2", "1. 选择年度"),
    ("p", "在首页按“第1年”至“第6年”中的一个按钮。所选年度立即保存，下次登录时自动选中；"
          "广告录入、订单分配、报表申报和数据分析都使用这个年度。"),

    ("h2", "2. 准备市场预测和订单（订单管理）"),
    ("p", "订单管理窗口左侧的按钮选择不同的面板："),
    ("li", "● 市场预测：按市场查看和修改各年、各产品的需求数量和平均单价，按“保存”写入；可导出为电子表格。"),
    ("li", "● 订单生成：按预测和面板中的比例自动生成每年、每个市场、每种产品的客户订单。"
           "“自动生单”会替换全部市场订单，已经发放的订单也在其中，请只在比赛开始前使用。"),
    ("li", "● 市场订单：查看全部订单，新增、修改、删除单张订单，并可按某一列的值逐步筛选。"),
    ("li", "● 导入/导出订单：“引入数据”从订单文件（CSV）导入订单，勾选“包含市场预测”时同时导入预测；"
           "“导出数据”把当前的订单保存为订单文件，便于下次比赛使用；“导出手工4.0订单”生成手工比赛用的订单表。"),
    ("li", "● 卡片订单打印：把订单做成可打印的订单卡片，可以只选一个年度、市场或产品。"),
    ("p", "最简单的做法是直接导入现成的订单文件：程序文件夹的 orders 文件夹中，每种比赛规模各有一份。"),

    ("h2", "3. 广告录入"),
    ("p", "选择公司（U1、U2……），在表格中输入该公司当年在各市场、各产品投入的广告费，按“提 交”。"
          "广告费必须是不小于0的数字，空格表示0。提交的先后顺序会记录下来：其它条件相同时，先提交的公司先选单。"
          "企业端程序也可以自行提交广告，教师不必重复录入。"),

    ("h2", "4. 排名与发放订单（订单分配）"),
    ("li", "1. 每年开选单会前先按一次“排名计算”：系统统计上一年各公司在各市场的销售额，排出名次，"
           "确定各市场的市场老大（上一年有违约的除外）。"),
    ("li", "2. 选择市场（本地、区域、国内、亚洲、国际）和产品标签（P1产品至P4产品）。左侧显示该市场、该产品的"
           "排名列表、市场领导者和第1次至第4次选单的公司顺序。"),
    ("li", "3. 各公司按顺序选单。公司不超过8家时订单以卡片显示，点击卡片翻开；超过8家时以列表显示。"
           "在订单的“公司”格中填入选中该订单的公司编号（如U3）。"),
    ("li", "4. 一个产品选完后按“取单”保存。把某张订单的公司清空后再按“取单”，这张订单就重新变为未分配。"),
    ("note", "系统只显示选单顺序并记录教师填写的结果，不检查顺序和公司编号，填写时请仔细核对。"),

    ("h2", "5. 报表申报"),
    ("p", "年末登记各公司的三张报表：选择公司，再选择“综合费用表”“利润表”或“资产负债表”。"),
    ("li", "● 自动获取：由系统从数据库中取得能够自动计算的项目并填入报表，执行前会再次确认。"),
    ("li", "● 暂时保存：保存当前输入，之后还可以修改。公司已经在企业端提交报表后，暂时保存会被拒绝，"
           "提示“报表提交完毕,不能再修改财务报表的任何数据!”。"),
    ("li", "● 提 交：检查资产负债表的资产合计与负债和权益合计是否相等，不平时提示“报表数据不正确,不平！”；"
           "相等时保存并提示“提交完毕”。"),

    ("h2", "6. 年度经营结果"),
    ("p", "表格显示每家公司起始年和各年末的所有者权益、已保存的总分，以及每个市场每年的市场老大。"
          "点击某公司所在的行，打开“比赛最终成绩”窗口，输入各加分项和扣分项的数量（如厂房、生产线、开拓的市场、"
          "超时分钟数等），系统计算：总分 = 最终权益 ×（1 + 加分合计/100）取整后，再减去扣分合计。保存后总分写回表格。"),

    ("h2", "7. 数据分析"),
    ("p", "按当前年度比较各公司：市场占有率分析、投入产出分析、财务五力分析、成本结构分析、成本结构变化分析、"
          "杜邦分析法和订单总量分析。需要时在图表下方选择市场或公司。可以从这里查看某家公司的订单情况。"),

    ("h2", "8. 进入下一年"),
    ("p", "企业端完成当年的经营后，在首页选择下一年度，重复第2至第7步。"),

    ("h1", "五、数据备份与恢复"),
    ("h2", "1. 数据备份"),
    ("p", "在首页点击“数据备份”。“描述”可以填写说明文字，“位置”显示备份文件的完整路径，默认在程序文件夹的 Data 文件夹，"
          "文件名形如“沙盘备份_" + VERSION + " 1210-2054 8组”（月日-时分和公司数）。"
          "点击“更改路径”可另选位置。按“确定”后出现“本次数据备分成功！”。"),
    ("p", "登录窗口和首页显示的“最后一次备份时间”只统计备份文件夹“沙盘数据备份”中的文件；这个文件夹在用户的主文件夹中"
          "（Windows 下为 C:\\沙盘数据备份\\）。建议用“更改路径”把备份保存到这个文件夹，这样每次登录都能看到最近的备份时间。"
          "登录窗口的“查看详情”打开这个文件夹，首页下方的“查看详情”打开 Data 文件夹。"),
    ("note", "建议每节课结束时、重新设定赛场规模之前、恢复数据库之前各备份一次。"),
    ("h2", "2. 恢复数据库"),
    ("li", "1. 在登录窗口（不需要登录）点击“恢复数据库”。"),
    ("li", "2. 如果已有比赛数据库，系统询问“目前存在数据,是否要恢复为指定的数据内容”，选“是”继续。"),
    ("li", "3. 选择备份文件。系统用备份替换现有数据库，并导入16组的现成订单，比赛规模设为16家公司、6年。"),
    ("li", "4. 出现“指定数据库恢复完毕”后即可登录，密码是做备份时的教师密码；需要其它规模时，在首页“赛场规模”中重新设定。"),
    ("p", "如果提示“数据备份文件格式不正确”，说明所选文件不是本系统的备份，请另选文件。"),
    ("h2", "3. 移除数据库"),
    ("p", "在登录窗口点击“移除数据库”，确认“你确定要删除指定的数据库吗？”后删除整个比赛数据库，"
          "出现“数据库删除完毕”。删除前请确认已有备份；企业端程序仍连接着数据库时无法删除。"),
    ("h2", "4. 修改登录密码"),
    ("p", "在首页点击“修改登录密码”，输入旧密码，再两次输入新密码，按“确定”。新密码不能为空，两次输入必须相同；"
          "成功时提示“新密码设定成功，请牢记”。密码保存在比赛数据库中，恢复旧的备份后，密码也随之恢复为备份时的密码。"),

    ("h1", "六、首页的其它功能"),
    ("li", "● 操作手册：打开本手册。"),
    ("li", "● 常用工具及资料：列出程序文件夹 Files 中的文件（最多16个），点击文件名即可打开。"
           "“上传文件”把选中的文件复制到 Files 文件夹；右上方的“查看详情”打开该文件夹。"),
    ("li", "● 欢迎信息下方显示本次登录的时间，页面下方显示最后一次备份的时间。"),
]


# --------------------------------------------------------------------------------------------
# RTF writing

def rtf_text(text):
    """Text as RTF: ASCII as it stands (RTF's special characters escaped), everything else as
    \\uN? with one fallback character (\\uc1).

    ASCII that directly follows such an escape is put into a group of its own: the RTF standard
    skips exactly the one fallback character, but some readers also swallow the character after
    it, and a group start is safe from both readings."""
    out = []
    after_escape = False
    for run in re.findall(r"[\x20-\x7e\n]+|[^\x20-\x7e\n]+", text):
        if 32 <= ord(run[0]) < 127 or run[0] == "\n":
            plain = "".join("\\" + ch if ch in "\\{}" else "\\line " if ch == "\n" else ch
                            for ch in run)
            out.append("{%s}" % plain if after_escape else plain)
            after_escape = False
            continue
        for ch in run:
            code = ord(ch)
            units = [code] if code < 0x10000 else [
                0xD800 + ((code - 0x10000) >> 10), 0xDC00 + ((code - 0x10000) & 0x3FF)]
            for unit in units:
                out.append("\\u%d?" % (unit - 0x10000 if unit >= 0x8000 else unit))
        after_escape = True
    return "".join(out)


BODY = "\\f0\\fs22\\cf1 "
PARAGRAPH = {
    "title": "\\pard\\qc\\sb600\\sa120\\keepn\\f1\\fs40\\b\\cf2 ",
    "subtitle": "\\pard\\qc\\sa480\\keepn\\f1\\fs28\\cf2 ",
    "h1": "\\pard\\sb360\\sa160\\keepn\\f1\\fs32\\b\\cf2 ",
    "h2": "\\pard\\sb200\\sa100\\keepn\\f1\\fs26\\b\\cf1 ",
    "p": "\\pard\\fi440\\sa100\\sl360\\slmult1" + BODY,
    "li": "\\pard\\li440\\fi-300\\sa80\\sl360\\slmult1" + BODY,
    "note": "\\pard\\li220\\ri220\\sb80\\sa120\\sl360\\slmult1\\box\\brdrs\\brdrw10\\brsp60\\brdrcf3" + BODY + "\\b\\cf3 ",
}
TABLE_WIDTH = 8300  # twips: A4 less the margins


def rtf_table(rows):
    first_width = 2300 if max(len(r[0]) for r in rows) < 8 else 3800
    edges = [first_width, TABLE_WIDTH]
    lines = []
    for index, row in enumerate(rows):
        cells = []
        for edge in edges:
            shade = "\\clcbpat4" if index == 0 else ""
            cells.append("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                         "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10%s\\cellx%d" % (shade, edge))
        text = "".join("\\pard\\intbl\\sa40\\sb40%s%s{%s}\\cell " % (
            BODY, "\\b" if index == 0 else "", rtf_text(cell)) for cell in row)
        lines.append("\\trowd\\trgaph100\\trleft100\\trkeep%s\n%s\\row\n" % ("".join(cells), text))
    return "".join(lines) + "\\pard\\sa100\\par\n"


def build_rtf(blocks):
    head = (
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\\uc1\n"
        "{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}{\\f1\\fnil\\fcharset134 SimHei;}"
        "{\\f2\\fswiss\\fcharset0 Arial;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red31\\green79\\blue138;\\red160\\green40\\blue20;"
        "\\red232\\green240\\blue250;}\n"
        "{\\info{\\title " + rtf_text("教师控制台操作手册") + "}{\\author VUDevuvero}}\n"
        "\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440\n"
        "\\lang2052\\langfe2052\n"
        "{\\footer\\pard\\qc\\f2\\fs18 \\chpgn\\par}\n"
    )
    parts = [head]
    for kind, content in blocks:
        if kind == "table":
            parts.append(rtf_table(content))
        elif kind == "page":
            parts.append("\\page\n")
        else:
            parts.append("{%s%s\\par}\n" % (PARAGRAPH[kind], rtf_text(content)))
    parts.append("}\n")
    return "".join(parts)


# --------------------------------------------------------------------------------------------
# Checks of the written RTF

def rtf_plain_text(rtf):
    """The visible text of an RTF document of the kind written above: Unicode escapes decoded,
    groups of the header and the footer skipped, paragraphs and cells as line ends."""
    out = []
    skip_depth = None
    depth = 0
    units = []
    i = 0
    token = re.compile(r"\\([a-z]+)(-?\d+)? ?|\\([\\{}])|([{}])|([^\\{}\r\n]+)|[\r\n]+")
    while i < len(rtf):
        m = token.match(rtf, i)
        if not m:
            raise ValueError("unreadable RTF at offset %d" % i)
        i = m.end()
        word, arg, escaped, brace, text = m.groups()
        if brace == "{":
            depth += 1
            continue
        if brace == "}":
            if skip_depth is not None and depth == skip_depth:
                skip_depth = None
            depth -= 1
            continue
        if skip_depth is not None:
            continue
        if word in ("fonttbl", "colortbl", "info", "footer"):
            skip_depth = depth
            continue
        if word == "u":
            value = int(arg)
            units.append(value + 0x10000 if value < 0 else value)
            if rtf.startswith("?", i):      # the fallback character of \uc1
                i += 1
            continue
        if units:
            out.append(b"".join(u.to_bytes(2, "little") for u in units).decode("utf-16-le"))
            units = []
        if word in ("par", "cell", "line", "row"):
            out.append("\n")
        elif escaped:
            out.append(escaped)
        elif text:
            out.append(text)
    if units:
        out.append(b"".join(u.to_bytes(2, "little") for u in units).decode("utf-16-le"))
    return "".join(out)


def check_rtf(rtf, blocks):
    """Raises ValueError unless the document is ASCII, is one balanced group that starts as RTF
    and carries every text of the blocks."""
    try:
        rtf.encode("ascii")
    except UnicodeEncodeError as error:
        raise ValueError("not pure ASCII: %s" % error) from None
    if not rtf.startswith("{\\rtf1"):
        raise ValueError("does not start with {\\rtf1")
    depth = 0
    i = 0
    while i < len(rtf):
        ch = rtf[i]
        if ch == "\\":
            i += 2          # an escaped character or the first letter of a control word
            continue
        if ch == "{":
            depth += 1
        elif ch == "}":
            depth -= 1
            if depth < 0:
                raise ValueError("unbalanced '}' at offset %d" % i)
            if depth == 0 and rtf[i + 1:].strip():
                raise ValueError("text after the closing brace at offset %d" % i)
        i += 1
    if depth != 0:
        raise ValueError("%d group(s) left open" % depth)
    plain = rtf_plain_text(rtf)
    for kind, content in blocks:
        texts = [cell for row in content for cell in row] if kind == "table" else [content]
        for text in texts:
            if isinstance(text, str) and text not in plain:
                raise ValueError("text lost in the document: %s" % text[:30])


# --------------------------------------------------------------------------------------------
# The course schedule

SCHEDULE = """教学进度表（ERP沙盘模拟经营课程，每次课4学时）

第1次课  课程介绍：课程目标、考核方式；分组组建公司，确定总经理、财务、营销、生产、采购等岗位。
第2次课  规则讲解：市场、产品、生产线、厂房、融资和报表规则；教师演示起始年的经营过程。
第3次课  第1年经营：投放广告、参加选单会、安排生产和采购；年末编制并提交财务报表。
第4次课  第2年经营：开拓市场、研发产品；教师点评第1年报表和市场占有率。
第5次课  第3年经营：扩建产能、申请认证；中期点评现金流与融资安排。
第6次课  第4年经营：调整产品组合；用数据分析比较各公司的成本结构。
第7次课  第5年经营：财务五力分析和杜邦分析，讨论各公司的经营策略。
第8次课  第6年经营：比赛结束，计算最终成绩。
第9次课  总结与答辩：各公司汇报经营过程和得失，教师总评，提交实训报告。

说明：
1. 每次课开始前，教师在首页选定当年年度；每次课结束后做一次数据备份。
2. 各年的选单会顺序为：广告录入、排名计算、按市场和产品发放订单。
3. 每年年末报表提交后再进入下一年。
"""


# --------------------------------------------------------------------------------------------

def write_atomically(path, data):
    folder = os.path.dirname(path)
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".tmp-")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise


def main():
    rtf = build_rtf(MANUAL)
    check_rtf(rtf, MANUAL)
    if PASSWORD_SENTENCE not in rtf_plain_text(rtf):
        raise ValueError("the password sentence is missing")
    help_path = os.path.join(FILES, "Help.doc")
    write_atomically(help_path, rtf.encode("ascii"))

    schedule = SCHEDULE.replace("\n", "\r\n")      # opens cleanly in Windows editors as well
    schedule_path = os.path.join(FILES, "教学进度表.txt")
    write_atomically(schedule_path, b"\xef\xbb\xbf" + schedule.encode("utf-8"))

    for path in (help_path, schedule_path):
        print("wrote %s (%d bytes)" % (os.path.relpath(path, ROOT), os.path.getsize(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
