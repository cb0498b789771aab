#!/usr/bin/env python3
"""Scans an image file and prints the recognised text, then one line per text
block: its box, confidence and text.

    python3 examples/scan_image.py [--library PATH] [--models DIR [--language LANG]] IMAGE

PATH defaults to build/lib/Nelto.Ocr.Base.so of this checkout; for an
installed library it is `pkg-config --variable=libfile nelto-ocr`. Without
--models the scan uses the built-in English models: unless they were prepared
(nelto-prepare-models, or the Debian package), the first scan of a machine
extracts them under /usr/share/Nelto.OCR, so it needs write access there once.
--models names a model directory with an ocr.xml (README.md gives a worked
example). Every scan writes its page into Temp/ under the current directory.
"""
import argparse
import ctypes
import os
import sys

NeltoHandle = ctypes.c_ssize_t  # intptr_t
ErrorSlot = ctypes.POINTER(ctypes.c_void_p)  # char **error


class IntPtrArray(ctypes.Structure):
    """The 88-byte array record: count at 0, ten 8-byte slots from offset 4."""
    _pack_ = 4
    _fields_ = [("count", ctypes.c_int32), ("data", ctypes.c_ssize_t * 10), ("reserved", ctypes.c_int32)]


assert ctypes.sizeof(IntPtrArray) == 88


def load(path):
    lib = ctypes.CDLL(path)
    signatures = {
        # Strings go in as wchar_t (UTF-32 on Linux): c_wchar_p.
        "OcrScanner_Create": ([ErrorSlot], NeltoHandle),
        "ConfigureOptions_CreateML": ([ctypes.c_wchar_p, ctypes.c_wchar_p, ErrorSlot], NeltoHandle),
        "OcrScanner_ConfigureDependencies": ([NeltoHandle, NeltoHandle, ErrorSlot], None),
        "OcrScanner_ScanF": ([NeltoHandle, ctypes.c_wchar_p, ErrorSlot], ctypes.c_bool),
        "OcrScanner_get_Text": ([NeltoHandle, ErrorSlot], NeltoHandle),
        "OcrScanner_Dispose": ([NeltoHandle, ErrorSlot], None),
        # Texts come out as UTF-8 blocks the library owns: kept as addresses so
        # that they can be released with Nelto_FreeHGlobal.
        "IOCRText_ToString": ([NeltoHandle, ErrorSlot], ctypes.c_void_p),
        "IOCRText_get_Blocks": ([NeltoHandle, ErrorSlot], IntPtrArray),
        "IOCRTextBlock_get_Box": ([NeltoHandle, ErrorSlot], NeltoHandle),
        "IOCRTextBlock_get_Text": ([NeltoHandle, ErrorSlot], ctypes.c_void_p),
        "IOCRTextBlock_get_Confidence": ([NeltoHandle, ErrorSlot], ctypes.c_float),
        "Rectangle_get_X": ([NeltoHandle, ErrorSlot], ctypes.c_int32),
        "Rectangle_get_Y": ([NeltoHandle, ErrorSlot], ctypes.c_int32),
        "Rectangle_get_Width": ([NeltoHandle, ErrorSlot], ctypes.c_int32),
        "Rectangle_get_Height": ([NeltoHandle, ErrorSlot], ctypes.c_int32),
        "Nelto_FreeHandle": ([NeltoHandle], None),
        "Nelto_FreeHGlobal": ([ctypes.c_void_p], None),
    }
    for name, (argtypes, restype) in signatures.items():
        function = getattr(lib, name)
        function.argtypes = argtypes
        function.restype = restype
    return lib


class Library:
    def __init__(self, path):
        self.lib = load(path)
        self.slot = ctypes.c_void_p(0)

    def call(self, name, *args):
        """Calls an export with a cleared error slot; raises on failure."""
        self.slot.value = None
        result = getattr(self.lib, name)(*args, ctypes.byref(self.slot))
        if self.slot.value:
            text = ctypes.string_at(self.slot.value).decode("utf-8", "replace")
            self.lib.Nelto_FreeHGlobal(self.slot.value)
            raise RuntimeError(text.rsplit(":", 1)[0])  # "message:trace"
        return result

    def take_text(self, address):
        if not address:
            return ""
        text = ctypes.string_at(address).decode("utf-8", "replace")
        self.lib.Nelto_FreeHGlobal(address)
        return text


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "lib", "Nelto.Ocr.Base.so")
    parser = argparse.ArgumentParser(
        description="Scan an image with Nelto.Ocr.Base.so and print the text and the blocks.",
        epilog="The scan writes its page into Temp/ under the current directory. "
        "Exit status: 0 scanned, 1 failed (the reason on standard error), 2 wrong arguments.")
    parser.add_argument("--library", default=os.path.normpath(default), help="the library to load (default: %(default)s)")
    parser.add_argument("--models", metavar="DIR", help="a model directory with an ocr.xml (default: the built-in English models)")
    parser.add_argument("--language", metavar="LANG", help="the language of the model directory, e.g. english")
    parser.add_argument("image", help="a .tif/.tiff, .bmp, .png, .jpg/.jpeg or .gif file")
    options = parser.parse_args()
    if options.language and not options.models:
        parser.error("--language needs --models")

    nl = Library(options.library)
    lib = nl.lib
    scanner = nl.call("OcrScanner_Create")
    try:
        if options.models:
            # The options name the model directory; its ocr.xml chooses the engine.
            configure = nl.call("ConfigureOptions_CreateML", options.models, options.language or "")
            try:
                nl.call("OcrScanner_ConfigureDependencies", scanner, configure)
            finally:
                lib.Nelto_FreeHandle(configure)
        nl.call("OcrScanner_ScanF", scanner, options.image)
        text = nl.call("OcrScanner_get_Text", scanner)
        print(nl.take_text(nl.call("IOCRText_ToString", text)))
        blocks = nl.call("IOCRText_get_Blocks", text)
        # Up to ten handles stand inline; more are in one block at data[0].
        if blocks.count > 10:
            handles = ctypes.cast(blocks.data[0], ctypes.POINTER(NeltoHandle))[: blocks.count]
        else:
            handles = blocks.data[: blocks.count]
        print("\n%d block(s):" % blocks.count)
        for index, block in enumerate(handles):
            box = nl.call("IOCRTextBlock_get_Box", block)
            x, y, width, height = (nl.call("Rectangle_get_" + member, box) for member in ("X", "Y", "Width", "Height"))
            confidence = nl.call("IOCRTextBlock_get_Confidence", block)
            block_text = nl.take_text(nl.call("IOCRTextBlock_get_Text", block))
            print("  [%d] x=%d y=%d width=%d height=%d confidence=%.3f  %s"
                  % (index, x, y, width, height, confidence, block_text))
            lib.Nelto_FreeHandle(box)
            lib.Nelto_FreeHandle(block)
        if blocks.count > 10:
            lib.Nelto_FreeHGlobal(blocks.data[0])
        lib.Nelto_FreeHandle(text)
    except RuntimeError as failure:
        print("scan_image: %s" % failure, file=sys.stderr)
        return 1
    finally:
        nl.call("OcrScanner_Dispose", scanner)  # removes the scan's temporary PNG
        lib.Nelto_FreeHandle(scanner)
    return 0


if __name__ == "__main__":
    sys.exit(main())
