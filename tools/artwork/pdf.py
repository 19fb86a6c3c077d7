"""The licence agreement laid out into a hand-assembled PDF 1.4 file."""

import hashlib
import zlib

from .common import fmt
from .eula_text import EULA_INTRO, EULA_SECTIONS

# Advance widths (1/1000 em) of the standard Helvetica faces, WinAnsi 32..126.
HELVETICA_WIDTHS = [
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,
]
HELVETICA_BOLD_WIDTHS = [
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,
]


def text_width(s, size, bold=False):
    table = HELVETICA_BOLD_WIDTHS if bold else HELVETICA_WIDTHS
    return sum(table[ord(ch) - 32] for ch in s) * size / 1000.0


def pdf_string(s):
    return "(" + s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


PAGE_W, PAGE_H = 595.276, 841.89
MARGIN_X, MARGIN_TOP, MARGIN_BOTTOM = 66.0, 70.0, 78.0
BODY_SIZE, BODY_LEAD = 10.5, 15.0
HEAD_SIZE, HEAD_LEAD = 11.0, 16.0
PARA_GAP, SECTION_GAP = 6.0, 8.0
EXPECTED_PAGES = 4


def _wrap(text, size, width, bold=False):
    words = text.split()
    lines, cur = [], []
    space = text_width(" ", size, bold)
    cur_w = 0.0
    for word in words:
        ww = text_width(word, size, bold)
        if cur and cur_w + space + ww > width:
            lines.append(cur)
            cur, cur_w = [word], ww
        else:
            cur_w = ww if not cur else cur_w + space + ww
            cur.append(word)
    if cur:
        lines.append(cur)
    return lines


def _layout_eula():
    """Flows the agreement into pages; returns a list of pages, each a list of
    drawing operations (kind, x, y, payload)."""
    body_w = PAGE_W - 2 * MARGIN_X
    pages = [[]]
    y = PAGE_H - MARGIN_TOP

    def new_page():
        nonlocal y
        pages.append([])
        y = PAGE_H - MARGIN_TOP

    # title block
    y -= 18
    pages[-1].append(("text", MARGIN_X, y, ("F2", 18.0, "END USER LICENCE AGREEMENT", 0.0)))
    y -= 20
    pages[-1].append(("text", MARGIN_X, y, ("F1", 12.0, "Quorvex Light audio plug-in  -  Zov Audio", 0.0)))
    y -= 12
    pages[-1].append(("rule", MARGIN_X, y, body_w))
    y -= 22

    def paragraph(text):
        nonlocal y
        lines = _wrap(text, BODY_SIZE, body_w)
        # no single line of a paragraph stranded at the foot or the head of a page
        fit = int((y - MARGIN_BOTTOM) // BODY_LEAD)
        break_at = None
        if fit < len(lines):
            if fit <= 1:
                break_at = 0
            elif len(lines) - fit == 1:
                break_at = fit - 1
            else:
                break_at = fit
        for i, words in enumerate(lines):
            if i == break_at or y - BODY_LEAD < MARGIN_BOTTOM:
                new_page()
            line = " ".join(words)
            tw = 0.0
            if i < len(lines) - 1 and len(words) > 1:
                tw = (body_w - text_width(line, BODY_SIZE)) / (len(words) - 1)
            pages[-1].append(("text", MARGIN_X, y, ("F1", BODY_SIZE, line, tw)))
            y -= BODY_LEAD
        y -= PARA_GAP

    for text in EULA_INTRO:
        paragraph(text)

    for heading, paras in EULA_SECTIONS:
        y -= SECTION_GAP
        # keep a heading together with at least three lines of its text
        if y - HEAD_LEAD - 3 * BODY_LEAD < MARGIN_BOTTOM:
            new_page()
        pages[-1].append(("text", MARGIN_X, y, ("F2", HEAD_SIZE, heading, 0.0)))
        y -= HEAD_LEAD + 1
        for text in paras:
            paragraph(text)
    return pages


def _page_stream(ops, number, total):
    out = []
    for kind, x, y, payload in ops:
        if kind == "text":
            font, size, text, tw = payload
            colour = "0.08 0.09 0.12" if font == "F2" else "0.15 0.16 0.19"
            out.append("BT %s rg /%s %s Tf %s Tw 1 0 0 1 %s %s Tm %s Tj ET"
                       % (colour, font, fmt(size), fmt(tw), fmt(x), fmt(y), pdf_string(text)))
        elif kind == "rule":
            out.append("q 0.043 0.325 0.965 RG 1.2 w %s %s m %s %s l S Q"
                       % (fmt(x), fmt(y), fmt(x + payload), fmt(y)))
    # footer
    fy = 42.0
    out.append("q 0.75 0.77 0.8 RG 0.5 w %s %s m %s %s l S Q"
               % (fmt(MARGIN_X), fmt(fy + 12), fmt(PAGE_W - MARGIN_X), fmt(fy + 12)))
    left = "Quorvex Light - End User Licence Agreement"
    right = "Page %d of %d" % (number, total)
    out.append("BT 0.45 0.47 0.52 rg /F1 8 Tf 0 Tw 1 0 0 1 %s %s Tm %s Tj ET"
               % (fmt(MARGIN_X), fmt(fy), pdf_string(left)))
    out.append("BT 0.45 0.47 0.52 rg /F1 8 Tf 0 Tw 1 0 0 1 %s %s Tm %s Tj ET"
               % (fmt(PAGE_W - MARGIN_X - text_width(right, 8)), fmt(fy), pdf_string(right)))
    return ("\n".join(out) + "\n").encode("latin-1")


def make_eula_pdf():
    pages = _layout_eula()
    if len(pages) != EXPECTED_PAGES:
        raise SystemExit("licence text flows onto %d pages, expected %d" % (len(pages), EXPECTED_PAGES))

    objects = {}
    n_pages = len(pages)
    page_ids = [6 + 2 * i for i in range(n_pages)]
    objects[1] = b"<< /Type /Catalog /Pages 2 0 R /PageLayout /OneColumn >>"
    objects[2] = ("<< /Type /Pages /Kids [%s] /Count %d >>"
                  % (" ".join("%d 0 R" % p for p in page_ids), n_pages)).encode()
    objects[3] = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
    objects[4] = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>"
    objects[5] = (b"<< /Title (Quorvex Light - End User Licence Agreement) /Author (Zov Audio) "
                  b"/Subject (End User Licence Agreement) /Creator (tools/make_artwork.py) >>")
    for i, ops in enumerate(pages):
        pid = page_ids[i]
        stream = zlib.compress(_page_stream(ops, i + 1, n_pages), 9)
        objects[pid] = ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %s %s] "
                        "/Resources << /Font << /F1 3 0 R /F2 4 0 R >> /ProcSet [/PDF /Text] >> "
                        "/Contents %d 0 R >>" % (fmt(PAGE_W), fmt(PAGE_H), pid + 1)).encode()
        objects[pid + 1] = (("<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(stream)).encode()
                            + stream + b"\nendstream")

    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    count = max(objects) + 1
    offsets = [0] * count
    for num in range(1, count):
        offsets[num] = len(out)
        out += b"%d 0 obj\n" % num + objects[num] + b"\nendobj\n"
    xref_at = len(out)
    out += b"xref\n0 %d\n" % count
    out += b"0000000000 65535 f \n"
    for num in range(1, count):
        out += b"%010d 00000 n \n" % offsets[num]
    doc_id = hashlib.md5(bytes(out)).hexdigest().encode()
    out += (b"trailer\n<< /Size %d /Root 1 0 R /Info 5 0 R /ID [<%s> <%s>] >>\n"
            % (count, doc_id, doc_id))
    out += b"startxref\n%d\n%%%%EOF\n" % xref_at
    return bytes(out)
