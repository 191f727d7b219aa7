#!/usr/bin/env python3
"""Prints what python-docx, an independent reader, finds beside the body of a DOCX: the header
and footer lines, the footnote texts, the numbering of each heading (numId:level and whether
the numbering is legal) and each drop cap's letter and lines. Exit 3 when python-docx is missing."""
import sys
try:
    import docx
    from docx.oxml.ns import qn
except ImportError:
    sys.exit(3)

document = docx.Document(sys.argv[1])
section = document.sections[0]
print("header\t" + "".join(p._p.xpath("string(.)") for p in section.header.paragraphs))
print("footer\t" + "".join(p._p.xpath("string(.)") for p in section.footer.paragraphs))
for rel in document.part.rels.values():
    if rel.reltype.endswith("/footnotes"):
        notes = docx.oxml.parse_xml(rel.target_part.blob)
        for note in notes.findall(qn("w:footnote")):
            if note.get(qn("w:type")) is None:
                print("note\t" + note.xpath("string(.)").strip())
numbering = document.part.numbering_part.element
for p in document.paragraphs:
    pPr = p._p.pPr
    frame = pPr.find(qn("w:framePr")) if pPr is not None else None
    if frame is not None and frame.get(qn("w:dropCap")):
        print(f"dropcap\t{p.text}\t{frame.get(qn('w:lines'))}")
    if p.style.style_id.startswith("Heading") and pPr is not None and pPr.numPr is not None:
        num_id = pPr.numPr.numId.val
        level = pPr.numPr.ilvl.val
        abstract = [n for n in numbering.num_lst if n.numId == num_id][0].abstractNumId.val
        legal = numbering.xpath(f"./w:abstractNum[@w:abstractNumId='{abstract}']/w:lvl[@w:ilvl='{level}']/w:isLgl")
        text = numbering.xpath(f"string(./w:abstractNum[@w:abstractNumId='{abstract}']/w:lvl[@w:ilvl='{level}']/w:lvlText/@w:val)")
        print(f"heading\t{p.text}\t{text}\t{'legal' if legal else '-'}")
