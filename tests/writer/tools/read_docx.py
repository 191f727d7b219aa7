#!/usr/bin/env python3
"""Prints each paragraph of a DOCX as read by python-docx, an independent reader:
style id, left indent in twips (or -), then the text (line breaks as \\n). Exit 3 when python-docx is missing."""
import sys
try:
    import docx
except ImportError:
    sys.exit(3)

document = docx.Document(sys.argv[1])
for p in document.paragraphs:
    indent = p.paragraph_format.left_indent
    twips = "-" if indent is None else str(round(indent / 635))
    print(f"{p.style.style_id}\t{twips}\t" + p.text.replace("\n", "\\n"))
for table in document.tables:
    for row in table.rows:
        print("row\t" + "|".join(cell.text for cell in row.cells))
