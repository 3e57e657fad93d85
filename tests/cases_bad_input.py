"""Both programs against values that no installer should write: other registry types, huge
texts, characters that cannot be shown, and Qt's own encoded forms. Each must end by itself,
with 0 or (for a refused open) 1, write at most the one trace line that Qt's conversion of the
value gives, and leave the product's key as it was.
"""
from cases import Case, Value

INSTALL = "C:\\Program Files\\MORVEK\\Velunta\\"
PICKER = INSTALL + "SetupPicker.exe"
UNINST = "C:\\Velunta\\uninst.exe"
BESIDE = {"DisplayName": "Velunta", "Language": Value("REG_DWORD", 1033),
          "Components": Value("REG_MULTI_SZ", ["core", "docs"]), "Blob": Value("REG_BINARY", b"\x00\xff\x10")}


def launcher(name, **kw):
    return Case(name=name, program="launcher", **kw)


def uninstaller(name, **kw):
    return Case(name=name, program="uninstaller", **kw)


def refused(url, error=2):
    return f"ShellExecute '{url}' failed (error {error})."


# The type number that the broken variant's first bytes spell.
BAD_TYPE = "Trying to construct an instance of an invalid type, type id: 124215569"

LONG = "C:\\" + "v" * (32767 - 4) + "\\"          # 32,767 characters
HUGE = "C:\\" + "v" * (1024 * 1024 - 4) + "\\"    # 1 MiB of characters


CASES = [
    # Numbers read as their decimal text: a directory relative to the working directory.
    launcher("bad_dword", value=Value("REG_DWORD", 42), files=["42\\SetupPicker.exe"],
             stderr=[r'expand_path: "42\\SetupPicker.exe"'], shell=["42\\SetupPicker.exe"],
             started=[r"C:\e2e\cwd\42\SetupPicker.exe"]),
    uninstaller("u_bad_dword", value=Value("REG_DWORD", 42),
                stderr=['path: "42"', refused("file:42")], shell=["42"], exit=1),
    launcher("bad_qword", value=Value("REG_QWORD", 1234567890123), files=["1234567890123\\SetupPicker.exe"],
             stderr=[r'expand_path: "1234567890123\\SetupPicker.exe"'], shell=["1234567890123\\SetupPicker.exe"],
             started=[r"C:\e2e\cwd\1234567890123\SetupPicker.exe"]),
    uninstaller("u_bad_qword", value=Value("REG_QWORD", 1234567890123),
                stderr=['path: "1234567890123"', refused("file:1234567890123")], shell=["1234567890123"], exit=1),

    # Binary data is taken as UTF-16 text.
    launcher("bad_binary", value=Value("REG_BINARY", INSTALL.encode("utf-16-le")), files=[PICKER],
             stderr=[r'expand_path: "C:\\Program Files\\MORVEK\\Velunta\\SetupPicker.exe"'],
             shell=[PICKER], started=[PICKER]),
    uninstaller("u_bad_binary", value=Value("REG_BINARY", UNINST.encode("utf-16-le")), files=[UNINST],
                stderr=[r'path: "C:\\Velunta\\uninst.exe"'], shell=[UNINST], started=[UNINST]),

    # A list of strings has no text of its own: as if the value were missing.
    launcher("bad_multi_string", value=Value("REG_MULTI_SZ", [INSTALL, "D:\\"]), files=[PICKER, "SetupPicker.exe"],
             stderr=['expand_path: "SetupPicker.exe"']),
    uninstaller("u_bad_multi_string", value=Value("REG_MULTI_SZ", [UNINST, "/S"]), files=[UNINST]),
    # ...but a list of one reads as that one string.
    launcher("bad_multi_string_one_entry", value=Value("REG_MULTI_SZ", [INSTALL]), files=[PICKER],
             stderr=[r'expand_path: "C:\\Program Files\\MORVEK\\Velunta\\SetupPicker.exe"'],
             shell=[PICKER], started=[PICKER]),

    # Untyped data is read like binary data.
    launcher("bad_none", value=Value("REG_NONE", INSTALL.encode("utf-16-le")), files=[PICKER],
             stderr=[r'expand_path: "C:\\Program Files\\MORVEK\\Velunta\\SetupPicker.exe"'],
             shell=[PICKER], started=[PICKER]),
    uninstaller("u_bad_none", value=Value("REG_NONE", UNINST.encode("utf-16-le")), files=[UNINST],
                stderr=[r'path: "C:\\Velunta\\uninst.exe"'], shell=[UNINST], started=[UNINST]),

    # The longest path Windows knows, and far past it: traced whole, refused by the shell
    # (error 0: out of resources).
    launcher("bad_32767_characters", value=LONG,
             stderr=['expand_path: "C:\\\\' + "v" * (32767 - 4) + '\\\\SetupPicker.exe"',
                     refused("file:///C:/" + "v" * (32767 - 4) + "/SetupPicker.exe", 0)],
             shell=[LONG + "SetupPicker.exe"], exit=1),
    uninstaller("u_bad_32767_characters", value=LONG,
                stderr=['path: "C:\\\\' + "v" * (32767 - 4) + '\\\\"',
                        refused("file:///C:/" + "v" * (32767 - 4) + "/", 0)],
                shell=[LONG], exit=1),
    launcher("bad_1_mib", value=HUGE,
             stderr=['expand_path: "C:\\\\' + "v" * (1024 * 1024 - 4) + '\\\\SetupPicker.exe"',
                     refused("file:///C:/" + "v" * (1024 * 1024 - 4) + "/SetupPicker.exe", 0)],
             shell=[HUGE + "SetupPicker.exe"], exit=1),
    uninstaller("u_bad_1_mib", value=HUGE,
                stderr=['path: "C:\\\\' + "v" * (1024 * 1024 - 4) + '\\\\"',
                        refused("file:///C:/" + "v" * (1024 * 1024 - 4) + "/", 0)],
                shell=[HUGE], exit=1),

    # Characters that cannot be shown are escaped in the trace; the shell finds no such file.
    launcher("bad_control_characters", value="C:\\Velunta\t\x01\x1f\x7f\\",
             stderr=[r'expand_path: "C:\\Velunta\t\u0001\u001F\u007F\\SetupPicker.exe"',
                     refused("file:///C:/Velunta%09%01%1F%7F/SetupPicker.exe")],
             shell=["C:\\Velunta\t\x01\x1f\x7f\\SetupPicker.exe"], exit=1),
    uninstaller("u_bad_control_characters", value="C:\\Velunta\\\r\n\x01uninst.exe",
                stderr=[r'path: "C:\\Velunta\\\r\n\u0001uninst.exe"',
                        refused("file:///C:/Velunta/%0D%0A%01uninst.exe")],
                shell=["C:\\Velunta\\\r\n\x01uninst.exe"], exit=1),
    launcher("bad_lone_surrogate", value="C:\\Velunta\ud800\\",
             stderr=[r'expand_path: "C:\\Velunta\uD800\\SetupPicker.exe"',
                     refused("file:///C:/Velunta?/SetupPicker.exe")],
             shell=["C:\\Velunta\ud800\\SetupPicker.exe"], exit=1),
    uninstaller("u_bad_lone_surrogate", value="C:\\Velunta\\\udc00uninst.exe",
                stderr=[r'path: "C:\\Velunta\\\uDC00uninst.exe"',
                        refused("file:///C:/Velunta/?uninst.exe")],
                shell=["C:\\Velunta\\\udc00uninst.exe"], exit=1),

    # A string ends at its first NUL: what follows is never seen.
    launcher("bad_embedded_nul", value=INSTALL + "\0D:\\Elsewhere\\", files=[PICKER],
             stderr=[r'expand_path: "C:\\Program Files\\MORVEK\\Velunta\\SetupPicker.exe"'],
             shell=[PICKER], started=[PICKER]),
    uninstaller("u_bad_embedded_nul", value=UNINST + "\0 /S", files=[UNINST],
                stderr=[r'path: "C:\\Velunta\\uninst.exe"'], shell=[UNINST], started=[UNINST]),

    # Qt's settings encoding: a byte array reads as its text, a broken variant and an invalid
    # one as nothing. Decoding the broken one, Qt warns of the type it found.
    launcher("bad_at_byte_array", value="@ByteArray(" + INSTALL + ")", files=[PICKER],
             stderr=[r'expand_path: "C:\\Program Files\\MORVEK\\Velunta\\SetupPicker.exe"'],
             shell=[PICKER], started=[PICKER]),
    uninstaller("u_bad_at_byte_array", value="@ByteArray(" + UNINST + ")", files=[UNINST],
                stderr=[r'path: "C:\\Velunta\\uninst.exe"'], shell=[UNINST], started=[UNINST]),
    launcher("bad_at_variant_garbage", value="@Variant(\x07garbage\\)", files=["SetupPicker.exe"],
             stderr=[BAD_TYPE, 'expand_path: "SetupPicker.exe"']),
    uninstaller("u_bad_at_variant_garbage", value="@Variant(\x07garbage\\)", stderr=[BAD_TYPE]),
    launcher("bad_at_invalid", value="@Invalid()", files=["SetupPicker.exe"],
             stderr=['expand_path: "SetupPicker.exe"']),
    uninstaller("u_bad_at_invalid", value="@Invalid()"),

    # Values beside the one read are neither read nor touched.
    launcher("other_values_beside", value=INSTALL, others=BESIDE, files=[PICKER],
             stderr=[r'expand_path: "C:\\Program Files\\MORVEK\\Velunta\\SetupPicker.exe"'],
             shell=[PICKER], started=[PICKER]),
    uninstaller("u_other_values_beside", value=UNINST, others=BESIDE, files=[UNINST],
                stderr=[r'path: "C:\\Velunta\\uninst.exe"'], shell=[UNINST], started=[UNINST]),

    # Eight at once: each starts the setup picker once, and all exit 0.
    launcher("eight_at_once", value=INSTALL, files=[PICKER], instances=8,
             stderr=[r'expand_path: "C:\\Program Files\\MORVEK\\Velunta\\SetupPicker.exe"'],
             shell=[PICKER], started=[PICKER]),
]
