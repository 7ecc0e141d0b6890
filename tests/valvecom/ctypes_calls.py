"""Calls libvalvecom.so by name from Python with the documented argument
widths, as a client in another language would."""
import ctypes as C
import math
import struct
import sys
import unittest

LIB = None


def fn(name, restype, *argtypes):
    f = getattr(LIB, name)
    f.restype = restype
    f.argtypes = list(argtypes)
    return f


def bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


class Conversions(unittest.TestCase):
    def test_short_and_ushort(self):
        get_short = fn("getShortIeeeINV", C.c_int16, C.POINTER(C.c_uint8), C.POINTER(C.c_int16))
        get_ushort = fn("getUShortIeeeINV", C.c_int16, C.POINTER(C.c_uint8), C.POINTER(C.c_int32))
        src = (C.c_uint8 * 2)(0x80, 0x00)
        s, u = C.c_int16(0), C.c_int32(0)
        self.assertEqual(get_short(src, C.byref(s)), 0)
        self.assertEqual(s.value, -32768)
        self.assertEqual(get_ushort(src, C.byref(u)), 0)
        self.assertEqual(u.value, 32768)

    def test_single_infinity_becomes_largest_float(self):
        get_single = fn("getSingleIeeeINV", C.c_int16, C.POINTER(C.c_uint8), C.POINTER(C.c_float))
        out = C.c_float(0)
        self.assertEqual(get_single((C.c_uint8 * 4)(0xFF, 0x80, 0, 0), C.byref(out)), -1)
        self.assertEqual(bits(out.value), 0xFF7FFFFD)

    def test_long_bytes_under_both_names(self):
        for name in ("getBytesULongDIeeeINV", "getBytesLongDIeeeINV"):
            encode = fn(name, C.c_int16, C.POINTER(C.c_double), C.POINTER(C.c_uint8))
            for value, expected in ((-1.0, b"\xff\xff\xff\xff"), (2.9, b"\x00\x00\x00\x02"), (math.nan, b"\x00" * 4)):
                dst = (C.c_uint8 * 4)()
                self.assertEqual(encode(C.byref(C.c_double(value)), dst), 0)
                self.assertEqual(bytes(dst), expected)

    def test_time_stamp_both_ways(self):
        to_halves = fn("DT2DTSerial2", C.c_int16, *[C.c_int32] * 6, C.POINTER(C.c_int32), C.POINTER(C.c_int32))
        hi, lo = C.c_int32(-1), C.c_int32(-1)
        self.assertEqual(to_halves(1, 1, 2001, 0, 0, 0, C.byref(hi), C.byref(lo)), 1)
        self.assertEqual((hi.value, lo.value), (482, 34048))

        u8, u16 = C.POINTER(C.c_uint8), C.POINTER(C.c_uint16)
        from_stamp = fn("DTSerial2DT", C.c_int16, u8, u8, u16, u8, u8, u8, C.c_double)
        from_halves = fn("DTSerial2DT2", C.c_int16, u8, u8, u16, u8, u8, u8, C.c_int32, C.c_int32)
        day, month, hour, minute, second = (C.c_uint8(0xEE) for _ in range(5))
        year = C.c_uint16(0)
        outs = [C.byref(v) for v in (day, month, year, hour, minute, second)]
        self.assertEqual(from_stamp(*outs, 5184000.0), 1)
        self.assertEqual((day.value, month.value, year.value, hour.value), (1, 3, 2000, 0))
        self.assertEqual(from_halves(*outs, 0xFFFF, 0xFFFF), 0)
        self.assertEqual((day.value, month.value, year.value), (7, 2, 2136))
        self.assertEqual((hour.value, minute.value, second.value), (6, 28, 15))

    def test_version(self):
        version = fn("getRcDLLVersion", C.c_float)
        self.assertEqual(bits(version()), 0x3F8F5C29)
        self.assertEqual("%.2f" % version(), "1.12")


class Serial(unittest.TestCase):
    def test_open_port_out_of_range_leaves_the_handle(self):
        open_port = fn("OpenPort", C.c_int16, C.POINTER(C.c_int32), C.c_int32, C.c_int32, C.c_int32)
        handle = C.c_int32(777)
        self.assertEqual(open_port(C.byref(handle), 100, 1024, 1024), 0)
        self.assertEqual(handle.value, 777)

    def test_bad_mode_sends_nothing(self):
        send_receive = fn("SendReceive", C.c_int16, C.c_int32, C.POINTER(C.c_uint8), C.c_int32,
                          C.POINTER(C.c_uint8), C.POINTER(C.c_int32), C.c_int32, C.c_int32)
        tx, rx, count = (C.c_uint8 * 4)(), (C.c_uint8 * 4)(), C.c_int32(99)
        self.assertEqual(send_receive(-1, tx, 4, rx, C.byref(count), 4, 2), 7)
        self.assertEqual(count.value, 0)


if __name__ == "__main__":
    LIB = C.CDLL(sys.argv.pop(1))
    unittest.main()
