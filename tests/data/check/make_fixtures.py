#!/usr/bin/env python3
"""Writes the design check fixtures: prg/findings.prg holds one case of every
kind of finding, prg/clean.prg a project with none; bmp/dot.bmp is the picture
that clean.prg uses."""
import struct
from pathlib import Path

HERE = Path(__file__).parent


def label_code(head, address, soft_and_count, options):
    entries = "".join(text + " " * (15 - len(text.encode("gbk"))) + colour for text, colour in options)
    entries += " " * 16 * (32 - len(options))
    return head + address + soft_and_count + entries


def project(header, blocks):
    lines = [header]
    for page, name, x, y, w, h, content, code in blocks:
        lines += [str(page), name, str(x), str(y), str(w), str(h), content, code]
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


findings = project("1,128,64,1,3", [
    # page 1: variables whose worst case leaves the box, texts cut by theirs
    (1, "数值变量1", 0, 0, 16, 16, "123", "7001" "1" "0064" "0000"),
    (1, "标签变量1", 0, 16, 24, 16, "停止",
     label_code("8001", "0012", "20", [("停止", "1"), ("电机过热报警", "3")])),
    (1, "字符变量1", 0, 32, 40, 16, "ABC", "6001" "0020" "000A"),
    (1, "字符1", 48, 0, 24, 16, "欢迎光临", "1001"),
    (1, "字符2", 48, 16, 64, 12, "田", "1002"),
    # page 2: a double word and a label sharing D301, a table over the
    # sign's corner, a picture without its file
    (2, "数值变量2", 0, 0, 128, 16, "1", "7001" "2" "012C" "0000"),
    (2, "标签变量2", 0, 16, 64, 16, "开", label_code("8001", "012D", "20", [("开", "2")])),
    (2, "表格1", 120, 56, 20, 10, "", "2210"),
    (2, "图片1", 0, 32, 16, 16, "none.bmp", "3000"),
    # page 3 stays empty
])

clean = project("1,128,64,1,2", [
    (1, "表格1", 0, 0, 128, 64, "64,64;32,32", "2210"),
    (1, "字符1", 2, 2, 48, 16, "欢迎", "1001"),
    (1, "时间1", 2, 20, 60, 12, "12:00", "4000" "0003" "0001"),
    (1, "数值变量1", 66, 2, 60, 16, "123", "7001" "5" "0064" "0000"),
    (1, "字符变量1", 2, 34, 48, 16, "AB", "6001" "0010" "0004"),
    (1, "标签变量1", 66, 34, 60, 16, "运行",
     label_code("8001", "00C8", "20", [("停止", "1"), ("运行", "2")])),
    (2, "图片1", 0, 0, 8, 8, "dot.bmp", "3000"),
    (2, "动态边框1", 0, 0, 128, 64, "128;64", "9210" "0" "0065"),
])


def bitmap(width, height, rgb):
    row = bytes(rgb[::-1]) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


(HERE / "prg" / "findings.prg").write_bytes(findings)
(HERE / "prg" / "clean.prg").write_bytes(clean)
(HERE / "bmp" / "dot.bmp").write_bytes(bitmap(8, 8, (255, 0, 0)))
