"""VeluntaLauncher: what each install directory value leads to.

Trace lines are written as the user sees them on standard error (backslashes doubled by Qt's
quoting); shell files and started modules are plain Windows paths.
"""
from cases import ABSENT, Case, FAIL_FAST, Value

INSTALL = "C:\\Program Files\\MORVEK\\Velunta\\"
PICKER = INSTALL + "SetupPicker.exe"
TRACE = r'expand_path: "C:\\Program Files\\MORVEK\\Velunta\\SetupPicker.exe"'
BARE = r'expand_path: "SetupPicker.exe"'
# Where a run that wrongly opened the bare file name would find it: the working directory.
DECOY = "SetupPicker.exe"


def launcher(name, **kw):
    return Case(name=name, program="launcher", **kw)


CASES = [
    launcher("trailing_backslash", value=INSTALL, files=[PICKER],
             stderr=[TRACE], shell=[PICKER], started=[PICKER]),

    # Without a separator the file name would fuse with "App" and name C:\Velunta\AppSetupPicker.exe.
    launcher("no_trailing_separator", value="C:\\Velunta\\App",
             files=["C:\\Velunta\\App\\SetupPicker.exe", "C:\\Velunta\\AppSetupPicker.exe"],
             stderr=[r'expand_path: "C:\\Velunta\\App\\SetupPicker.exe"'],
             shell=["C:\\Velunta\\App\\SetupPicker.exe"], started=["C:\\Velunta\\App\\SetupPicker.exe"]),

    launcher("trailing_slash", value="C:/Velunta/App/", files=["C:\\Velunta\\App\\SetupPicker.exe"],
             stderr=['expand_path: "C:/Velunta/App/SetupPicker.exe"'],
             shell=["C:\\Velunta\\App\\SetupPicker.exe"], started=["C:\\Velunta\\App\\SetupPicker.exe"]),

    # The path is traced as built; the shell gets it with backslashes, the segments left for
    # Windows to resolve, and starts the program they lead to.
    launcher("dot_segments_and_doubled_separators", value="C:/Velunta//./bin/../App/",
             files=["C:\\Velunta\\App\\SetupPicker.exe", "C:\\Velunta\\bin\\placeholder.exe"],
             stderr=['expand_path: "C:/Velunta//./bin/../App/SetupPicker.exe"'],
             shell=["C:\\Velunta\\\\.\\bin\\..\\App\\SetupPicker.exe"],
             started=["C:\\Velunta\\App\\SetupPicker.exe"]),

    launcher("spaces_hash_percent_braces", value="C:\\Velunta #1 {beta} 100%\\",
             files=["C:\\Velunta #1 {beta} 100%\\SetupPicker.exe"],
             stderr=[r'expand_path: "C:\\Velunta #1 {beta} 100%\\SetupPicker.exe"'],
             shell=["C:\\Velunta #1 {beta} 100%\\SetupPicker.exe"],
             started=["C:\\Velunta #1 {beta} 100%\\SetupPicker.exe"]),

    launcher("missing_key", key=False, files=[DECOY], stderr=[BARE]),
    launcher("missing_value", others={"Version": "4.2"}, files=[DECOY], stderr=[BARE]),
    launcher("empty_value", value="", files=[DECOY], stderr=[BARE]),

    # Blanks are a directory name like any other; no such directory exists, so the shell refuses.
    launcher("blanks_only", value="   ", files=[DECOY],
             stderr=[r'expand_path: "   \\SetupPicker.exe"',
                     "ShellExecute 'file:   /SetupPicker.exe' failed (error 2)."],
             shell=["   \\SetupPicker.exe"], exit=1),

    # The trace line comes first, then Qt's own report; the refused open is the exit code.
    launcher("shell_refuses", value="C:\\Nowhere\\",
             stderr=[r'expand_path: "C:\\Nowhere\\SetupPicker.exe"',
                     "ShellExecute 'file:///C:/Nowhere/SetupPicker.exe' failed (error 2)."],
             shell=["C:\\Nowhere\\SetupPicker.exe"], exit=1),

    # Qt ends the process right after its warning when warnings are fatal.
    launcher("shell_refuses_fatal_warnings", value="C:\\Nowhere\\", env={"WINEQT_FATAL_WARNINGS": "1"},
             stderr=[r'expand_path: "C:\\Nowhere\\SetupPicker.exe"',
                     "ShellExecute 'file:///C:/Nowhere/SetupPicker.exe' failed (error 2)."],
             shell=["C:\\Nowhere\\SetupPicker.exe"], exit=FAIL_FAST),

    # A UNC path keeps its two leading backslashes; Qt lower-cases the server name on the way.
    launcher("unc_path", value="\\\\FILESERVER\\Apps\\Velunta\\",
             stderr=[r'expand_path: "\\\\FILESERVER\\Apps\\Velunta\\SetupPicker.exe"',
                     "ShellExecute 'file://fileserver/Apps/Velunta/SetupPicker.exe' failed (error 2)."],
             shell=["\\\\fileserver\\Apps\\Velunta\\SetupPicker.exe"], exit=1),

    # "@@" stands for one "@" in Qt's settings encoding; the rest is a path relative to the
    # working directory.
    launcher("at_at_prefix", value="@@Velunta\\", files=["@Velunta\\SetupPicker.exe"],
             stderr=[r'expand_path: "@Velunta\\SetupPicker.exe"'],
             shell=["@Velunta\\SetupPicker.exe"], started=[r"C:\e2e\cwd\@Velunta\SetupPicker.exe"]),

    # The program hands the reference on as written; expanding it is the shell's own doing.
    launcher("expandable_string_not_expanded", value=Value("REG_EXPAND_SZ", "%VELUNTA_HOME%\\"),
             env={"VELUNTA_HOME": "C:\\Velunta"}, files=["C:\\Velunta\\SetupPicker.exe"],
             stderr=[r'expand_path: "%VELUNTA_HOME%\\SetupPicker.exe"'],
             shell=["%VELUNTA_HOME%\\SetupPicker.exe"], started=["C:\\Velunta\\SetupPicker.exe"]),

    launcher("other_arguments_ignored", value=INSTALL, files=[PICKER],
             args=["--install", "/S", "C:\\Other\\", "-x"],
             stderr=[TRACE], shell=[PICKER], started=[PICKER]),
]
