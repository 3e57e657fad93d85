#!/usr/bin/env python3
"""Checks that a built program has the shipped form, from what mingw's objdump reads of it:
the machine, the GUI subsystem, an import table of Windows system DLLs only, the application
manifest as the one resource, and Qt's Windows platform plugin linked in.

    pe_check.py --objdump OBJDUMP --arch i686|x86_64 PROGRAM.exe
"""
import argparse
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

FORMATS = {"i686": ("pei-i386", "010b"), "x86_64": ("pei-x86-64", "020b")}

# DLLs that every Windows installation has; anything else would have to ship beside the program.
SYSTEM_DLLS = {
    "advapi32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
    "msvcrt.dll", "netapi32.dll", "ole32.dll", "oleaut32.dll", "opengl32.dll", "shell32.dll",
    "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "winspool.drv",
    "ws2_32.dll", "wtsapi32.dll",
}

RT_MANIFEST = 24
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"


class Unreadable(Exception):
    pass


def objdump(tool, *args):
    done = subprocess.run([tool, *args], capture_output=True, text=True, errors="replace")
    if done.returncode != 0:
        raise Unreadable(done.stderr.strip().splitlines()[-1] if done.stderr.strip() else
                         f"{tool} failed ({done.returncode})")
    return done.stdout


def section_bytes(tool, exe, section):
    """The contents of a section as {address: byte}, from objdump's hex dump."""
    data = {}
    try:
        dump = objdump(tool, "-s", "-j", section, exe)
    except Unreadable:
        return data
    for line in dump.splitlines():
        m = re.match(r"^ ([0-9a-f]+) ((?:[0-9a-f]{2,8} ?){1,4})", line)
        if not m:
            continue
        address = int(m.group(1), 16)
        for byte in bytes.fromhex(m.group(2).replace(" ", "")):
            data[address] = byte
            address += 1
    return data


def resources(headers):
    """(type, name, leaf address relative to the image base, size) for each resource in
    objdump's listing of the tree, where each level stands two columns further in."""
    found, ids = [], []
    start = headers.find("The .rsrc Resource Directory section")
    if start < 0:
        return found
    for line in headers[start:].splitlines()[1:]:
        entry = re.match(r"^[0-9a-f]+( +)Entry: (?:ID: 0x([0-9a-f]+)|name:)", line)
        if entry:
            depth = (len(entry.group(1)) - 3) // 2
            ids = ids[:depth] + [int(entry.group(2), 16) if entry.group(2) else None]
        leaf = re.search(r"Leaf: Addr: 0x([0-9a-f]+), Size: 0x([0-9a-f]+)", line)
        if leaf and len(ids) >= 2:
            found.append((ids[0], ids[1], int(leaf.group(1), 16), int(leaf.group(2), 16)))
        if not line.strip() or line.startswith(" Resources start"):
            break
    return found


def check(tool, arch, exe):
    problems = []
    headers = objdump(tool, "-p", exe)
    file_format, magic = FORMATS[arch]
    if f"file format {file_format}" not in headers:
        problems.append(f"not a {file_format} image")
    if not re.search(rf"^Magic\s+{magic}\b", headers, re.M):
        problems.append(f"optional header magic is not {magic}")
    if not re.search(r"^Subsystem\s+00000002\s+\(Windows GUI\)", headers, re.M):
        problems.append("not a Windows GUI subsystem program")

    imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
    if not imports:
        problems.append("no import table found")
    foreign = sorted(imports - SYSTEM_DLLS)
    if foreign:
        problems.append(f"imports DLLs that Windows does not have: {foreign}")

    found = resources(headers)
    types = sorted({t for t, _, _, _ in found})
    if types != [RT_MANIFEST]:
        problems.append(f"resource types {types}: expected the manifest (24) alone, no icon or version")
    manifests = [(a, s) for t, n, a, s in found if t == RT_MANIFEST and n == 1]
    if len(manifests) != 1:
        problems.append("no application manifest (RT_MANIFEST, id 1)")
    else:
        image_base = int(re.search(r"^ImageBase\s+([0-9a-f]+)", headers, re.M).group(1), 16)
        address, size = manifests[0]
        problems += check_manifest(tool, exe, image_base + address, size)

    problems += check_platforms(tool, exe)
    return problems


def check_manifest(tool, exe, address, size):
    data = section_bytes(tool, exe, ".rsrc")
    try:
        text = bytes(data[address + i] for i in range(size))
    except KeyError:
        return ["manifest lies outside .rsrc"]
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        return [f"manifest is not XML: {e}"]
    problems = []
    levels = root.findall(f".//{ASM_V3}requestedExecutionLevel")
    if [(l.get("level"), l.get("uiAccess")) for l in levels] != [("asInvoker", "false")]:
        problems.append("manifest does not ask for asInvoker without UI access")
    controls = [a for a in root.findall(f".//{ASM_V1}dependentAssembly/{ASM_V1}assemblyIdentity")
                if a.get("name") == "Microsoft.Windows.Common-Controls"]
    if [(a.get("version"), a.get("publicKeyToken")) for a in controls] != [("6.0.0.0", "6595b64144ccf1df")]:
        problems.append("manifest does not depend on Common Controls 6.0")
    return problems


def cbor_keys(chunk):
    """The "Keys" array of a plugin's metadata (CBOR: short arrays of short text strings)."""
    at = chunk.find(b"dKeys")
    if at < 0:
        return []
    at += 5
    count, keys = chunk[at] - 0x80, []
    at += 1
    for _ in range(count if 0 <= count < 24 else 0):
        length = chunk[at] - 0x60
        keys.append(chunk[at + 1:at + 1 + length].decode("ascii", "replace"))
        at += 1 + length
    return keys


def check_platforms(tool, exe):
    """The static plugins' metadata: Windows must be the one platform, so that any other that
    is asked for fails as on a plain installation."""
    data = section_bytes(tool, exe, ".qtmetadata")
    blob = bytes(data[a] for a in sorted(data))
    platforms = []
    for chunk in blob.split(b"QTMETADATA !")[1:]:
        if b"QPlatformIntegrationFactoryInterface" in chunk:
            platforms += cbor_keys(chunk)
    if platforms != ["windows"]:
        return [f"platform plugins linked in: {platforms}, expected windows alone"]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--arch", required=True, choices=sorted(FORMATS))
    parser.add_argument("exe")
    args = parser.parse_args()
    try:
        problems = check(args.objdump, args.arch, args.exe)
    except Unreadable as e:
        problems = [f"objdump cannot read it: {e}"]
    for p in problems:
        print(f"{args.exe}: {p}", file=sys.stderr)
    if not problems:
        print(f"{args.exe}: {args.arch} GUI program, system DLLs only, manifest alone, windows platform")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
