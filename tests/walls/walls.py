#!/usr/bin/env python3
"""Fails on any include that runs up or sideways: walls.py SOURCE_TREE RULES."""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = ('.cpp', '.h')


def read_rules(path):
    rules = {}
    for line in open(path, encoding='utf-8'):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        folder, _, reaches = line.partition(':')
        rules[folder.strip()] = reaches.split()
    return rules


def rule_for(path, rules):
    """The nearest named folder above `path`, with what it may reach."""
    parts = path.split('/')[:-1]
    while parts:
        folder = '/'.join(parts)
        if folder in rules:
            return folder, rules[folder]
        parts.pop()
    return None, None


def within(path, folder):
    return path == folder or path.startswith(folder + '/')


def arrows(tree):
    for directory, subdirectories, files in os.walk(tree):
        subdirectories[:] = [d for d in subdirectories if not d.startswith('.') and d != 'build']
        for name in files:
            if not name.endswith(SOURCES):
                continue
            source = os.path.relpath(os.path.join(directory, name), tree).replace(os.sep, '/')
            for number, line in enumerate(open(os.path.join(directory, name), encoding='utf-8', errors='replace'), 1):
                match = INCLUDE.match(line)
                if match and os.path.exists(os.path.join(tree, match.group(1))):
                    yield source, number, match.group(1)


def main():
    tree, rules_path = sys.argv[1], sys.argv[2]
    rules = read_rules(rules_path)
    faults = []
    for source, number, target in arrows(tree):
        folder, reaches = rule_for(source, rules)
        if folder is None:
            faults.append(f'{source}:{number}: no rule for its folder')
            continue
        if within(target, folder) or any(within(target, allowed) for allowed in reaches):
            continue
        faults.append(f'{source}:{number}: includes {target}, which {folder}/ may not reach')
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include(s) run up or sideways; the rules are in {rules_path}')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
