"""The installer's artwork, one module per job (tools/make_artwork.py writes the files):

    common   colour and number helpers shared by the others
    png      the PNG writer (RGBA, 8 bits per channel)
    raster   a tiny rasteriser: signed distance shapes in premultiplied RGBA
    images   the raster pictures: window background, installer emblem
    ico      the Windows .ico of the uninstall entry
    svg      the vector icons
    pdf      the licence agreement as a PDF (its words in eula_text)
"""
