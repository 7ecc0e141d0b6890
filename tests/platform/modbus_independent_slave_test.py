"""Our Modbus master against a slave we did not write: a python3-pymodbus RTU
server on one end of a pseudo-terminal pair made by socat, our master (run
through modbus_master_probe) on the other. Reads of holding and input
registers and single writes must agree with the server's own data store."""

import asyncio
import os
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server import StartAsyncSerialServer
from pymodbus.transaction import ModbusRtuFramer

PROBE = None
SOCAT = None
HOLDING = [(i * 7919 + 13) % 65536 for i in range(2400)]
INPUT = [(65535 - i * 31) % 65536 for i in range(700)]


def wait_for(path, seconds=5.0):
    end = time.monotonic() + seconds
    while not os.path.exists(path):
        if time.monotonic() > end:
            raise RuntimeError(path + " did not appear")
        time.sleep(0.02)


class IndependentSlave(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.slave_end = os.path.join(cls.dir.name, "slave")
        cls.master_end = os.path.join(cls.dir.name, "master")
        cls.socat = subprocess.Popen(
            [SOCAT, "pty,raw,echo=0,link=" + cls.slave_end, "pty,raw,echo=0,link=" + cls.master_end],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(cls.slave_end)
        wait_for(cls.master_end)
        cls.hr = ModbusSequentialDataBlock(0, list(HOLDING))
        cls.ir = ModbusSequentialDataBlock(0, list(INPUT))
        context = ModbusServerContext(
            slaves={1: ModbusSlaveContext(hr=cls.hr, ir=cls.ir, zero_mode=True)}, single=False)
        ready = threading.Event()

        async def serve():
            # A pseudo-terminal has no parity bit, and refuses to be given one.
            task = asyncio.ensure_future(StartAsyncSerialServer(
                context=context, framer=ModbusRtuFramer, port=cls.slave_end, baudrate=57600))
            await asyncio.sleep(0.3)
            ready.set()
            await task

        threading.Thread(target=lambda: asyncio.run(serve()), daemon=True).start()
        ready.wait(5)

    @classmethod
    def tearDownClass(cls):
        cls.socat.terminate()
        cls.socat.wait()
        cls.dir.cleanup()

    def probe(self, *requests):
        out = subprocess.run([PROBE, self.master_end, "57600", *requests], capture_output=True, text=True,
                             timeout=30)
        lines = out.stdout.splitlines()
        self.assertEqual(len(lines), len(requests), out.stdout + out.stderr)
        return lines

    def values(self, line):
        self.assertTrue(line.startswith("ok"), line)
        return [int(v) for v in line.split()[1:]]

    def test_holding_register_reads_agree(self):
        blocks = [(0, 30), (267, 38), (330, 25), (1000, 35), (1163, 29), (2000, 125)]
        lines = self.probe(*[f"r3:{s}:{n}" for s, n in blocks], *[f"x3:{s}:{n}" for s, n in blocks])
        for (start, count), line in zip(blocks, lines):
            self.assertEqual(self.values(line), HOLDING[start:start + count])
        for (start, count), line in zip(blocks, lines[len(blocks):]):
            self.assertEqual(self.values(line), [1, 3, 2 * count] + HOLDING[start:start + count])

    def test_input_register_reads_agree(self):
        blocks = [(0, 27), (274, 28), (82, 1), (548, 34), (582, 34)]
        for (start, count), line in zip(blocks, self.probe(*[f"x4:{s}:{n}" for s, n in blocks])):
            self.assertEqual(self.values(line), [1, 4, 2 * count] + INPUT[start:start + count])

    def test_single_writes_reach_the_store_and_read_back(self):
        writes = [(44, 250), (61, -16), (309, 6), (2000, -1)]
        lines = self.probe(*[f"w6:{a}:{v}" for a, v in writes], *[f"r3:{a}:1" for a, _ in writes])
        for (address, value), line in zip(writes, lines):
            self.assertEqual(line, "ok")
            self.assertEqual(self.hr.getValues(address, 1), [value & 0xFFFF])
        for (address, value), line in zip(writes, lines[len(writes):]):
            self.assertEqual(self.values(line), [value & 0xFFFF])

    def test_exception_replies_are_failures_with_their_description(self):
        lines = self.probe("r3:2398:5", "x4:699:2")
        for line in lines:
            self.assertEqual(line, f"error {0x3102} Exception 2: illegal data address")


if __name__ == "__main__":
    PROBE, SOCAT = sys.argv[1], sys.argv[2]
    if not os.path.isfile(SOCAT):
        sys.exit("socat is not installed (Debian package socat): " + SOCAT)
    unittest.main(argv=sys.argv[:1])
