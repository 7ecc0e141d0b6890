"""kv7sim --baud: answers take the wire time of the emulated line (11 bits a
character), checked generously: within 10 % plus a scheduling allowance."""

import sys
import time
import unittest

from kv7sim_peer import Sim, rtu

EXE = None
ALLOWANCE = 0.015  # seconds the two processes may lose to scheduling


class LineSpeed(unittest.TestCase):
    def measure(self, baud, link, request, answer_size):
        sim = Sim(EXE, "--baud", str(baud), link)
        try:
            sim.open_raw()
            started = time.monotonic()
            answer = sim.exchange(request, answer_size, seconds=5)
            elapsed = time.monotonic() - started
        finally:
            sim.close()
        self.assertEqual(len(answer), answer_size)
        return elapsed

    def assertWireTime(self, elapsed, characters, baud):
        expected = characters * 11 / baud
        self.assertLessEqual(abs(elapsed - expected), 0.1 * expected + ALLOWANCE,
                             f"{elapsed * 1000:.1f} ms against {expected * 1000:.1f} ms")

    def test_modbus_at_9600_baud(self):
        # 125 registers: 255 bytes back, 3.5 characters after the 8-byte request.
        elapsed = self.measure(9600, "--modbus", rtu(bytes([1, 4, 0, 0, 0, 125])), 255)
        self.assertWireTime(elapsed, 8 + 3.5 + 255, 9600)

    def test_hart_at_1200_baud(self):
        # Command 0: 10 bytes up to the check byte (then 2 zero bytes), 24 back.
        request = bytes([0xFF] * 5 + [0x02, 0x80, 0x00, 0x00, 0x82, 0x00, 0x00])
        elapsed = self.measure(1200, "--hart", request, 24)
        self.assertWireTime(elapsed, 10 + 24, 1200)


if __name__ == "__main__":
    EXE = sys.argv.pop(1)
    unittest.main(verbosity=2)
