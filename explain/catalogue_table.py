#!/usr/bin/env python3
"""Writes the English of the catalogue's "Explain" texts as a C++ table.

Usage: catalogue_table.py CATALOGUE.ts OUT.inc
"""
import sys
import xml.etree.ElementTree as ET


def literal(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n') + '"'


def main():
    root = ET.parse(sys.argv[1]).getroot()
    rows = []
    for context in root.iter('context'):
        if context.findtext('name') != 'Explain':
            continue
        for message in context.iter('message'):
            source = message.findtext('source') or ''
            translation = message.find('translation')
            if translation is None or translation.get('type') in ('unfinished', 'vanished', 'obsolete'):
                continue
            rows.append('    {%s, %s},' % (literal(source), literal(translation.text or '')))
    with open(sys.argv[2], 'w', encoding='utf-8') as out:
        out.write('// Generated from the English catalogue by explain/catalogue_table.py.\n')
        out.write('\n'.join(rows) + '\n')


main()
