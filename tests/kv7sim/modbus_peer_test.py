"""kv7sim's Modbus side against an independent master: python3-pymodbus
frames the requests and checks the CRCs of the answers."""

import sys
import time
import unittest

from pymodbus.client import ModbusSerialClient
from pymodbus.pdu import ExceptionResponse
from pymodbus.register_read_message import ReadHoldingRegistersRequest, ReadInputRegistersRequest

from kv7sim_peer import Sim, crc_ok, fields, rtu

EXE = None


class ModbusPeer(unittest.TestCase):
    def setUp(self):
        self.sim = Sim(EXE)
        self.client = None

    def tearDown(self):
        if self.client:
            self.client.close()
        self.sim.close()

    def master(self):
        if not self.client:
            self.client = ModbusSerialClient(self.sim.port, baudrate=9600, timeout=1)
            self.assertTrue(self.client.connect())
        return self.client

    def assertException(self, response, code):
        self.assertIsInstance(response, ExceptionResponse, response)
        self.assertEqual(response.exception_code, code)

    def test_input_registers_are_the_live_words(self):
        for start, count in [(0, 27), (274, 28), (582, 34)]:
            response = self.master().read_input_registers(start, count, slave=1)
            self.assertFalse(response.isError(), response)
            expected = [self.sim.word("live", a) for a in range(start, start + count)]
            # The clock (570) may tick between the two reads; it lies outside these blocks.
            self.assertEqual(response.registers, expected)

    def test_holding_registers_are_the_parameters_and_from_1000_the_diagnostic_words(self):
        blocks = [(0, 30, "par", 0), (330, 25, "par", 330), (1000, 35, "diag", 0), (1163, 29, "diag", 163)]
        for start, count, area, first in blocks:
            response = self.master().read_holding_registers(start, count, slave=1)
            self.assertFalse(response.isError(), response)
            self.assertEqual(response.registers,
                             [self.sim.word(area, a) for a in range(first, first + count)])

    def test_single_register_writes_parameters_and_the_upload_area(self):
        for address, value in [(44, 250), (61, 0xFFF0), (2000, 3), (2354, 0x8000)]:
            response = self.master().write_register(address, value, slave=1)
            self.assertFalse(response.isError(), response)
            self.assertEqual((response.address, response.value), (address, value))
            self.assertEqual(self.sim.word("par", address), value)
        self.assertEqual(self.master().read_holding_registers(44, 1, slave=1).registers, [250])

    def test_command_word_written_by_the_master_acts_on_the_device(self):
        self.assertEqual(self.sim.control("warn general 9"), "ok")
        self.assertFalse(self.master().write_register(309, 14, slave=1).isError())
        self.assertEqual(self.sim.word("live", 573), 0)

    def test_addresses_outside_the_map_get_exception_2(self):
        reads = [(3, 355, 1), (3, 354, 2), (3, 999, 1), (3, 999, 2), (3, 1192, 1), (3, 1190, 3),
                 (3, 2000, 1), (4, 616, 1), (4, 615, 2)]
        for function, start, count in reads:
            read = self.master().read_holding_registers if function == 3 else self.master().read_input_registers
            self.assertException(read(start, count, slave=1), 2)
        for address in [355, 1000, 1999, 2355]:
            self.assertException(self.master().write_register(address, 1, slave=1), 2)
            self.assertEqual(self.sim.word("par", 354), 0)  # nothing written elsewhere

    def test_register_count_outside_1_to_125_gets_exception_3(self):
        for request in [ReadHoldingRegistersRequest(0, 0, unit=1), ReadHoldingRegistersRequest(0, 126, unit=1),
                        ReadInputRegistersRequest(0, 126, unit=1)]:
            self.assertException(self.master().execute(request), 3)

    def test_other_slave_addresses_get_no_answer(self):
        self.sim.open_raw()
        self.assertEqual(self.sim.exchange(rtu(bytes([2, 4, 0, 0, 0, 1])), 1, seconds=0.3), b"")
        self.assertEqual(fields(self.sim.log_lines(1)[0]), "modbus 2 4 0 1 ignored")

    def test_a_request_with_a_bad_crc_gets_no_answer(self):
        self.sim.open_raw()
        request = bytearray(rtu(bytes([1, 4, 0, 0, 0, 1])))
        request[-1] ^= 0x55
        self.sim.raw.write(bytes(request))
        self.assertEqual(fields(self.sim.log_lines(1)[0]), "modbus 1 4 0 1 badcheck")
        self.assertEqual(self.sim.raw.read(100), b"")
        # The next good request is answered as usual.
        answer = self.sim.exchange(rtu(bytes([1, 4, 0x02, 0x3C, 0, 1])), 7)
        self.assertEqual(answer, rtu(bytes([1, 4, 2, 0, 216])))

    def test_injected_faults_show_on_the_wire(self):
        self.sim.open_raw()
        request = rtu(bytes([1, 3, 0, 0x26, 0, 1]))  # parameter 38
        good = rtu(bytes([1, 3, 2, 0x04, 0x40]))
        self.assertEqual(self.sim.exchange(request, len(good)), good)

        self.assertEqual(self.sim.control("fault silence"), "ok")
        self.sim.raw.write(request)
        self.assertEqual(fields(self.sim.log_lines(2)[1]), "modbus 1 3 38 1 fault silence")
        self.assertEqual(self.sim.raw.read(100), b"")

        self.assertEqual(self.sim.control("fault badcheck"), "ok")
        bad = self.sim.exchange(request, len(good))
        self.assertEqual(bad[:-2], good[:-2])
        self.assertFalse(crc_ok(bad))

        self.assertEqual(self.sim.control("fault short"), "ok")
        self.assertEqual(self.sim.exchange(request, len(good) - 1), good[:-1])

        self.assertEqual(self.sim.control("fault refuse 4"), "ok")
        refused = self.sim.exchange(request, 5)
        self.assertEqual(refused, rtu(bytes([1, 0x83, 4])))
        self.assertEqual(self.sim.word("par", 38), 0x0440)

        self.assertEqual(self.sim.control("fault delay 200"), "ok")
        sent = time.monotonic()
        self.assertEqual(self.sim.exchange(request, len(good)), good)
        self.assertGreaterEqual(time.monotonic() - sent, 0.2)

        self.assertEqual(self.sim.exchange(request, len(good)), good)  # all used up, nothing stray
        self.assertEqual([fields(line) for line in self.sim.log_lines(7)[2:]],
                         ["modbus 1 3 38 1 fault badcheck", "modbus 1 3 38 1 fault short",
                          "modbus 1 3 38 1 fault refuse 4", "modbus 1 3 38 1 fault delay 200",
                          "modbus 1 3 38 1 ok"])

    def test_a_refused_write_is_not_carried_out(self):
        self.assertEqual(self.sim.control("fault refuse 4 fn=6"), "ok")
        self.assertException(self.master().write_register(44, 123, slave=1), 4)
        self.assertNotEqual(self.sim.word("par", 44), 123)

    def trend_records(self, function, size, wanted):
        """Polls until `wanted` records came; checks every answer's frame."""
        records = b""
        deadline = time.monotonic() + 5
        while len(records) < wanted * size and time.monotonic() < deadline:
            self.sim.raw.write(rtu(bytes([1, function, 0])))
            head = self.sim.receive(3)
            self.assertEqual(head[:2], bytes([1, function]))
            answer = head + self.sim.receive(head[2] * size + 2)
            self.assertTrue(crc_ok(answer), answer.hex())
            self.assertLessEqual(len(answer), 256)
            records += answer[3:-2]
        return [records[i:i + size] for i in range(0, wanted * size, size)]

    def test_live_trend_records(self):
        self.sim.open_raw()
        channel = [3, 2, 6, 7, 8, 10, 11, 4]  # actual, demand, AI 1-3, valve currents, error
        for function, size, channels in [(0x41, 36, 2), (0x42, 20, 1)]:
            start = self.sim.exchange(rtu(bytes([1, function, 1, 10])), 5)  # every 5 ms
            self.assertEqual(start, rtu(bytes([1, function, 0])))
            records = self.trend_records(function, size, 20)
            words = [[int.from_bytes(r[i:i + 2], "big") for i in range(0, size, 2)] for r in records]
            self.assertEqual([w[0] for w in words], list(range(20)))  # counter from 0, none lost
            expected = [self.sim.word("live", a + 274 * c) for c in range(channels) for a in channel]
            expected.append(self.sim.word("live", 550))
            for w in words:
                self.assertEqual(w[1:], expected)

    def test_request_log_lines(self):
        self.master().read_input_registers(0, 27, slave=1)
        self.master().write_register(66, 5000, slave=1)
        self.sim.open_raw()
        self.sim.exchange(rtu(bytes([1, 0x41, 1, 50])), 5)
        lines = self.sim.log_lines(3)
        self.assertEqual([fields(line) for line in lines],
                         ["modbus 1 4 0 27 ok", "modbus 1 6 66 5000 ok", "modbus 1 65 - start ok period=25"])
        times = [int(line.split()[0]) for line in lines]
        self.assertEqual(times, sorted(times))


if __name__ == "__main__":
    EXE = sys.argv.pop(1)
    unittest.main(verbosity=2)
