#!/usr/bin/env python3
"""Writes the seed corpus of the ini fuzz target into fuzz/corpus/ini/."""
from pathlib import Path

OUT = Path(__file__).resolve().parent / "ini"

SEEDS = {
    # Profile list and labels, CRLF, as the installed store files look.
    "str_crlf.ini": (
        "[Profile]\r\nCurProfileName=PROFILE 1\r\nItemCount=2\r\nItem0=PROFILE 1\r\n"
        "Item1=PROFILE 2\r\n[Skins]\r\nLan=EN\r\nRColor=255\r\n[Setting-EN]\r\n"
        "Item1=Left Click\r\nItem2=Right Click\r\n"
    ).encode("utf-8"),
    # Macro library with Chinese names, LF, no final line break.
    "record_utf8.ini": (
        "[MacroName]\nMacroCount=2\n0=Macro_1\n1=宏_2\n[Macro_1]\nDelayTimeSelStatus=1\n"
        "MacroLoopTimes=1\nItemCount=3\nItem0=A   Dn\nItem1=120 ms\nItem2=A   Up\n[宏_2]\nItemCount=0"
    ).encode("utf-8"),
    # A file copied from Windows: UTF-16LE with BOM.
    "str_utf16le.ini": b"\xff\xfe" + (
        "[Skins]\r\nLan=CHT\r\n[Setting-CHT]\r\nItem1=左鍵\r\nItem2=\"右鍵\"\r\nItem3=\U0001F600\r\n"
    ).encode("utf-16-le"),
    # UTF-8 with BOM, comments, blanks, quotes, lines without '=' and odd headers.
    "odd_lines.ini": (
        "\ufeff; comment\n  [ Spaced ] trailing\n key = ' quoted ' \nno equals here\n\n"
        "[a]b]\nx==y\n[unterminated\n[]\n=empty key\n[A]\nX=dup section\n"
    ).encode("utf-8"),
    # Invalid UTF-8, a NUL byte, a lone CR and tabs.
    "bad_bytes.ini": b"[s\xff]\nk\x00=\xc3\x28\xe2\x82\n\tv=\t1\r2\t\r\n[t]\rk=v\n",
    # A value of 2000 characters.
    "long_value.ini": b"[Long]\nItem0=" + b"x" * 2000 + b"\nItem1=" + "宏".encode() * 1100 + b"\n",
    # Empty file.
    "empty.ini": b"",
}


def main() -> None:
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (OUT / name).write_bytes(data)


if __name__ == "__main__":
    main()
