#!/usr/bin/env python3
"""Prints the pointer's current image as the X server shows it (XFixes): WIDTH HEIGHT XHOT YHOT
and a checksum of its pixels, which tells two shapes of the same size apart.

Reads $DISPLAY through the X libraries with ctypes, so that a test needs no module of its own.
Exits 1 with the reason when the display or the XFixes extension is not there."""
import ctypes
import ctypes.util
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short),
        ("y", ctypes.c_short),
        ("width", ctypes.c_ushort),
        ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort),
        ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
        ("atom", ctypes.c_ulong),
        ("name", ctypes.c_char_p),
    ]


def main():
    x11_name = ctypes.util.find_library("X11")
    xfixes_name = ctypes.util.find_library("Xfixes")
    if not x11_name or not xfixes_name:
        sys.exit("no libX11 or libXfixes")
    x11 = ctypes.CDLL(x11_name)
    xfixes = ctypes.CDLL(xfixes_name)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int)]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    event_base, error_base = ctypes.c_int(), ctypes.c_int()
    if not xfixes.XFixesQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)):
        sys.exit("no XFixes extension")
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        sys.exit("no cursor image")
    c = image.contents
    pixels = [c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height)]
    checksum = 0
    for pixel in pixels:
        checksum = (checksum * 31 + pixel) % (1 << 61)
    print(c.width, c.height, c.xhot, c.yhot, checksum)
    x11.XFree(image)
    x11.XCloseDisplay(display)


main()
