"""Uninstaller: what each uninstall command value leads to.

Trace lines are written as the user sees them on standard error (backslashes and double quotes
escaped by Qt's quoting); shell files and started modules are plain Windows paths.
"""
from cases import ABSENT, Case, FAIL_FAST, Value

PLAIN = "C:\\Velunta\\uninst.exe"
SPACED = "C:\\Program Files\\MORVEK\\Velunta\\Uninstall Velunta.exe"
QUOTED_TARGET = "C:\\Program Files\\MORVEK\\Velunta\\uninst.exe"
# Where a shell that split the value at its first blank would find a program to start.
SPLIT_DECOY = "C:\\Program"


def uninstaller(name, **kw):
    return Case(name=name, program="uninstaller", **kw)


CASES = [
    # An elevated run (as every Wine process is) creates the missing key, empty, and leaves it.
    uninstaller("u_missing_key", key=False),
    uninstaller("u_missing_value", others={"DisplayName": "Velunta", "DisplayVersion": "4.2"}),
    uninstaller("u_empty_value", value=""),

    uninstaller("u_plain_path", value=PLAIN, files=[PLAIN],
                stderr=[r'path: "C:\\Velunta\\uninst.exe"'], shell=[PLAIN], started=[PLAIN]),

    uninstaller("u_unquoted_path_with_spaces", value=SPACED, files=[SPACED, SPLIT_DECOY + ".exe"],
                stderr=[r'path: "C:\\Program Files\\MORVEK\\Velunta\\Uninstall Velunta.exe"'],
                shell=[SPACED], started=[SPACED]),

    # The quotes stay part of the file name.
    uninstaller("u_quoted_path", value='"' + QUOTED_TARGET + '"', files=[QUOTED_TARGET],
                stderr=[r'path: "\"C:\\Program Files\\MORVEK\\Velunta\\uninst.exe\""'],
                shell=['"' + QUOTED_TARGET + '"'], started=[QUOTED_TARGET]),

    # A command line goes whole to the shell as one file name: its switch's slash arrives as a
    # backslash, nothing is passed as parameters, and the shell finds no such file.
    uninstaller("u_msiexec_command_line", value="MsiExec.exe /X{6F0C3E1A-1D2B-4C5D-9E8F-0A1B2C3D4E5F}",
                stderr=[r'path: "MsiExec.exe /X{6F0C3E1A-1D2B-4C5D-9E8F-0A1B2C3D4E5F}"',
                        "ShellExecute 'file:MsiExec.exe /X%7B6F0C3E1A-1D2B-4C5D-9E8F-0A1B2C3D4E5F%7D'"
                        " failed (error 2)."],
                shell=["MsiExec.exe \\X{6F0C3E1A-1D2B-4C5D-9E8F-0A1B2C3D4E5F}"], exit=1),

    uninstaller("u_quoted_command_line", value='"' + QUOTED_TARGET + '" /S', files=[QUOTED_TARGET],
                stderr=[r'path: "\"C:\\Program Files\\MORVEK\\Velunta\\uninst.exe\" /S"',
                        "ShellExecute 'file:%22C:/Program Files/MORVEK/Velunta/uninst.exe%22 /S'"
                        " failed (error 2)."],
                shell=['"' + QUOTED_TARGET + '" \\S'], exit=1),

    uninstaller("u_quoted_command_line_fatal_warnings", value='"' + QUOTED_TARGET + '" /S',
                files=[QUOTED_TARGET], env={"WINEQT_FATAL_WARNINGS": "1"},
                stderr=[r'path: "\"C:\\Program Files\\MORVEK\\Velunta\\uninst.exe\" /S"',
                        "ShellExecute 'file:%22C:/Program Files/MORVEK/Velunta/uninst.exe%22 /S'"
                        " failed (error 2)."],
                shell=['"' + QUOTED_TARGET + '" \\S'], exit=FAIL_FAST),

    # Blanks are not empty: traced and handed to the shell, which has nothing of that name.
    uninstaller("u_blanks_only", value="   ",
                stderr=['path: "   "', "ShellExecute 'file:   ' failed (error 2)."],
                shell=["   "], exit=1),

    uninstaller("u_at_at_prefix", value="@@uninst.exe", files=["@uninst.exe"],
                stderr=['path: "@uninst.exe"'], shell=["@uninst.exe"],
                started=[r"C:\e2e\cwd\@uninst.exe"]),

    uninstaller("u_expandable_string_not_expanded", value=Value("REG_EXPAND_SZ", "%VELUNTA_HOME%\\uninst.exe"),
                env={"VELUNTA_HOME": "C:\\Velunta"}, files=[PLAIN],
                stderr=[r'path: "%VELUNTA_HOME%\\uninst.exe"'],
                shell=["%VELUNTA_HOME%\\uninst.exe"], started=[PLAIN]),

    # This build is 64-bit and reads the 64-bit view; a value kept for 32-bit programs is not
    # seen, as the 32-bit deliverable does not see one kept in the 64-bit view.
    uninstaller("u_other_view_not_seen", value=PLAIN, view32=True, files=[PLAIN]),

    uninstaller("u_other_arguments_ignored", value=PLAIN, files=[PLAIN],
                args=["/S", "--uninstall", "C:\\Other\\uninst.exe"],
                stderr=[r'path: "C:\\Velunta\\uninst.exe"'], shell=[PLAIN], started=[PLAIN]),
]
