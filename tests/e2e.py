#!/usr/bin/env python3
"""End-to-end runs of VeluntaLauncher and Uninstaller under Wine.

Each case writes the product's registry key with Wine's own `reg`, puts the recorder (a small
Windows program that notes every start of itself) where the shell should or should not find it,
runs the program and checks what a user would see: the exact lines on standard error, the files
that reached ShellExecuteW (Wine's own shell trace), the programs that really started, the exit
code, and the product's key afterwards.

    e2e.py --list
    e2e.py --emulator WINE_RUN --launcher EXE --uninstaller EXE --recorder EXE --work DIR CASE...
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

from cases import ABSENT, Value

LAUNCHER_KEY = r"HKEY_CURRENT_USER\Software\Velunta_MORVEK"
UNINSTALL_KEY = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velunta_MORVEK"
# Where a 32-bit program's view of the machine-wide key is kept on 64-bit Windows.
UNINSTALL_KEY_32 = r"HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Velunta_MORVEK"

PROGRAMS = {
    "launcher": {"key": LAUNCHER_KEY, "value": "InstallPath", "watched": [LAUNCHER_KEY]},
    "uninstaller": {"key": UNINSTALL_KEY, "value": "UninstallString",
                    "watched": [UNINSTALL_KEY, UNINSTALL_KEY_32]},
}

# The default working directory of every run; relative paths in a case are taken from here.
CWD = r"C:\e2e\cwd"

RUN_TIMEOUT = 60      # seconds a program may take before it counts as hung
RECORD_TIMEOUT = 20   # seconds a started recorder may take to leave its record


def all_cases():
    import cases_bad_input
    import cases_launcher
    import cases_uninstaller
    cases = cases_launcher.CASES + cases_uninstaller.CASES + cases_bad_input.CASES
    names = [c.name for c in cases]
    duplicates = {n for n in names if names.count(n) > 1}
    if duplicates:
        raise SystemExit(f"e2e: case names used twice: {sorted(duplicates)}")
    return {c.name: c for c in cases}


class Failure(Exception):
    pass


# --- registry files -------------------------------------------------------------------------

REG_TYPES = {"REG_NONE": 0, "REG_SZ": 1, "REG_EXPAND_SZ": 2, "REG_BINARY": 3, "REG_DWORD": 4,
             "REG_MULTI_SZ": 7, "REG_QWORD": 11}


def reg_data(value):
    """The right-hand side of a .reg line for `value`, as raw bytes so nothing is reinterpreted."""
    if isinstance(value, str):
        # Plain text is written as text, which keeps the file small for very long values.
        if all(" " <= c <= "~" for c in value):
            return reg_name(value)
        value = Value("REG_SZ", value)
    kind = REG_TYPES[value.type]
    if value.type == "REG_DWORD":
        return "dword:%08x" % value.data
    if value.type in ("REG_SZ", "REG_EXPAND_SZ"):
        raw = (value.data + "\0").encode("utf-16-le", "surrogatepass")
    elif value.type == "REG_MULTI_SZ":
        raw = "".join(s + "\0" for s in value.data + [""]).encode("utf-16-le", "surrogatepass")
    elif value.type == "REG_QWORD":
        raw = value.data.to_bytes(8, "little")
    else:
        raw = bytes(value.data)
    return "hex(%x):" % kind + ",".join("%02x" % b for b in raw)


def reg_name(name):
    return '"' + name.replace("\\", "\\\\").replace('"', '\\"') + '"'


def reg_file(case):
    prog = PROGRAMS[case.program]
    lines = ["Windows Registry Editor Version 5.00", ""]
    for key in prog["watched"]:
        lines += ["[-%s]" % key, ""]
    if case.key:
        lines.append("[%s]" % (UNINSTALL_KEY_32 if case.view32 else prog["key"]))
        values = dict(case.others)
        if case.value is not ABSENT:
            values[prog["value"]] = case.value
        for name, value in values.items():
            lines.append("%s=%s" % (reg_name(name), reg_data(value)))
        lines.append("")
    return "\r\n".join(lines) + "\r\n"


# --- Wine -------------------------------------------------------------------------------------

class Wine:
    def __init__(self, emulator, prefix):
        self.emulator = emulator
        self.prefix = prefix

    def unix(self, path):
        """The Unix path of a Windows path on drive C: or Z:."""
        drive, rest = path[0].upper(), path[2:].replace("\\", "/").lstrip("/")
        if path[1:2] != ":" or drive not in "CZ":
            raise ValueError(f"not a C: or Z: path: {path}")
        return os.path.join(self.prefix, "drive_c", rest) if drive == "C" else "/" + rest

    @staticmethod
    def windows(unix_path):
        return "Z:" + os.path.abspath(unix_path).replace("/", "\\")

    def start(self, argv, env, cwd, out, err):
        full_env = dict(os.environ, WINEPREFIX=self.prefix, **env)
        # Output goes to files: Wine's helper processes may inherit it and would hold a pipe open.
        return subprocess.Popen([self.emulator] + argv, env=full_env, cwd=cwd,
                                stdin=subprocess.DEVNULL, stdout=out, stderr=err)

    def reg(self, *args, work):
        with open(os.path.join(work, "reg.out"), "w+b") as out:
            proc = self.start(["reg"] + list(args), {}, work, out, out)
            rc = proc.wait(timeout=RUN_TIMEOUT)
            out.seek(0)
            return rc, out.read().decode("utf-8", "replace")

    def import_file(self, text, work):
        path = os.path.join(work, "setup.reg")
        with open(path, "wb") as f:
            f.write(b"\xff\xfe" + text.encode("utf-16-le", "surrogatepass"))
        rc, out = self.reg("import", self.windows(path), work=work)
        if rc != 0:
            raise Failure(f"reg import failed ({rc}): {out.strip()}")

    def export(self, key, work):
        """The key as `reg export` writes it, or None when it does not exist."""
        path = os.path.join(work, "export.reg")
        if os.path.exists(path):
            os.remove(path)
        rc, _ = self.reg("export", key, self.windows(path), "/y", work=work)
        if rc != 0:
            return None
        with open(path, "rb") as f:
            return f.read().decode("utf-16", "surrogatepass")


# --- one case ---------------------------------------------------------------------------------

# Wine clips long strings in its traces: `L"start"...`.
SHELL_CALL = re.compile(r'^[0-9a-f]+:trace:exec:SHELL_execute mask=\S+ hwnd=(\S+) verb=(\S+) '
                        r'file=L"(.*)"(\.\.\.)? parm=(\S+) dir=(\S+) show=(\S+) class=')
# What both programs must pass beside the file: no owner window, the default verb, no parameters,
# no working directory, SW_SHOWNORMAL.
SHELL_DEFAULTS = ("0000000000000000", "(null)", "(null)", "(null)", "0x00000001")
WINE_TRACE = re.compile(r"^[0-9a-f]+:trace:")


def unescape_debugstr(text):
    """Undoes Wine's escaping of a traced string: \\n, \\r, \\t, and four hex digits for any
    other character that cannot be shown."""
    return re.sub(r"\\([0-9a-fA-F]{4}|.)",
                  lambda m: chr(int(m.group(1), 16)) if len(m.group(1)) == 4
                  else {"n": "\n", "r": "\r", "t": "\t"}.get(m.group(1), m.group(1)), text)


class Clipped(str):
    """The start of a string that Wine's trace cut short."""


def same_files(expected, got):
    return len(expected) == len(got) and all(
        e.startswith(g) if isinstance(g, Clipped) else e == g for e, g in zip(expected, got))


def difference(expected, got):
    """Where two lists of lines part, readable even when the lines are megabytes long."""
    if len(expected) != len(got):
        return "  expected %d lines: %s\n  got %d lines:      %s" % (
            len(expected), shorten(expected), len(got), shorten(got))
    for i, (e, g) in enumerate(zip(expected, got)):
        if e != g:
            at = next((k for k, (a, b) in enumerate(zip(e, g)) if a != b), min(len(e), len(g)))
            return "  line %d differs at character %d of %d/%d:\n  expected ...%r\n  got      ...%r" % (
                i + 1, at, len(e), len(g), e[max(0, at - 40):at + 40], g[max(0, at - 40):at + 40])
    return ""


def shorten(lines):
    return repr([l if len(l) < 200 else l[:90] + "<%d characters>" % (len(l) - 180) + l[-90:] for l in lines])


def empty_key_export(key):
    return "Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n\r\n" % key


def program_exe(args, case):
    return args.launcher if case.program == "launcher" else args.uninstaller


def place(wine, path, recorder):
    target = wine.unix(path if path[1:2] == ":" else CWD + "\\" + path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(recorder, target)
    return target


def run_case(case, args, wine):
    work = os.path.join(args.work, case.name)
    shutil.rmtree(work, ignore_errors=True)
    records = os.path.join(work, "records")
    os.makedirs(records)
    shutil.rmtree(wine.unix(CWD), ignore_errors=True)
    os.makedirs(wine.unix(CWD))

    placed = [place(wine, p, args.recorder) for p in case.files]
    try:
        wine.import_file(reg_file(case), work)
        watched = PROGRAMS[case.program]["watched"]
        before = {k: wine.export(k, work) for k in watched}

        env = {"WINEQT_FORCE_STDERR_LOGGING": "1", "WINEDEBUG": "-all,trace+exec",
               "VELUNTA_RECORDS": wine.windows(records)}
        env.update(case.env)
        argv = [wine.windows(program_exe(args, case))] + case.args
        runs = []
        for i in range(case.instances):
            out = open(os.path.join(work, f"stdout.{i}"), "w+b")
            err = open(os.path.join(work, f"stderr.{i}"), "w+b")
            runs.append((wine.start(argv, env, wine.unix(CWD), out, err), out, err))
        results = []
        try:
            for proc, out, err in runs:
                try:
                    rc = proc.wait(timeout=RUN_TIMEOUT)
                except subprocess.TimeoutExpired:
                    raise Failure(f"the program did not end within {RUN_TIMEOUT} s")
                out.seek(0)
                err.seek(0)
                results.append((rc, out.read(), err.read()))
        finally:
            for proc, out, err in runs:
                if proc.poll() is None:
                    proc.kill()
                    proc.wait()
                out.close()
                err.close()

        problems = []
        for rc, out, err in results:
            problems += check_run(case, rc, out, err)
        problems += check_started(case, records)
        problems += check_keys(case, wine, work, before)
        if problems:
            raise Failure("\n".join(problems))
    finally:
        for target in placed:
            if os.path.exists(target):
                os.remove(target)


def check_run(case, rc, out, err):
    problems = []
    text = err.decode("latin-1")
    if not text.endswith("\n") and text:
        problems.append(f"standard error does not end with a line end: {text!r}")
    lines = text.split("\n")[:-1] if text else []
    own, shell = [], []
    for line in lines:
        if WINE_TRACE.match(line):
            if ":trace:exec:SHELL_execute mask=" in line:
                m = SHELL_CALL.match(line)
                if not m:
                    problems.append(f"shell call not understood: {line[:300]!r}")
                    continue
                hwnd, verb, file, clipped, parm, directory, show = m.groups()
                if (hwnd, verb, parm, directory, show) != SHELL_DEFAULTS:
                    problems.append(f"shell called with other arguments than the defaults: {line[:300]!r}")
                file = unescape_debugstr(file)
                shell.append(Clipped(file) if clipped else file)
            continue
        if not line.endswith("\r"):
            problems.append(f"line not ended by CR LF: {line[-200:]!r}")
        own.append(line[:-1] if line.endswith("\r") else line)
    if own != case.stderr:
        problems.append("standard error:\n" + difference(case.stderr, own))
    if not same_files(case.shell, shell):
        problems.append("files handed to the shell:\n" + difference(case.shell, shell))
    if out:
        problems.append(f"unexpected standard output: {out!r}")
    if rc != case.exit:
        problems.append(f"exit code: expected {case.exit}, got {rc}")
    return problems


def check_started(case, records):
    expected = sorted(case.started * case.instances)
    deadline = time.monotonic() + RECORD_TIMEOUT
    while True:
        done = sorted(f for f in os.listdir(records) if f.endswith(".txt"))
        if len(done) >= len(expected) or time.monotonic() > deadline:
            break
        time.sleep(0.1)
    started = []
    for name in done:
        with open(os.path.join(records, name), encoding="utf-8", errors="surrogateescape") as f:
            started.append(f.readline().rstrip("\n"))
    if sorted(started) != expected:
        return ["programs started:\n  expected %r\n  got      %r" % (expected, sorted(started))]
    return []


def check_keys(case, wine, work, before):
    """Nothing in the product's keys may change, except that a missing key is created empty."""
    problems = []
    for key, was in before.items():
        now = wine.export(key, work)
        expected = was
        if was is None and key == PROGRAMS[case.program]["key"]:
            expected = empty_key_export(key)
        if now != expected:
            problems.append("key %s afterwards:\n%s" % (key, difference(
                (expected or "(no key)").splitlines(), (now or "(no key)").splitlines())))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", action="store_true", help="print the case names and stop")
    parser.add_argument("--emulator")
    parser.add_argument("--launcher")
    parser.add_argument("--uninstaller")
    parser.add_argument("--recorder")
    parser.add_argument("--work")
    parser.add_argument("cases", nargs="*")
    args = parser.parse_args()

    cases = all_cases()
    if args.list:
        print(";".join(cases))
        return 0
    missing = [o for o in ("emulator", "launcher", "uninstaller", "recorder", "work") if not getattr(args, o)]
    if missing:
        parser.error("needs --" + ", --".join(missing))
    prefix = os.environ.get("WINEPREFIX")
    if not prefix:
        parser.error("WINEPREFIX must name the test prefix")
    wine = Wine(args.emulator, prefix)
    failed = 0
    for name in args.cases or list(cases):
        if name not in cases:
            print(f"{name}: no such case", file=sys.stderr)
            failed += 1
            continue
        try:
            run_case(cases[name], args, wine)
            print(f"{name}: ok")
        except Failure as e:
            print(f"{name}: FAILED\n{e}", file=sys.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
