"""Runs kv7sim for a test: port link, control socket and request log in a
fresh folder; helpers to talk to it as a test peer would."""

import os
import select
import shutil
import socket
import struct
import subprocess
import tempfile
import time

import serial
from pymodbus.utilities import checkCRC, computeCRC


def rtu(frame: bytes) -> bytes:
    """A Modbus RTU frame with the CRC pymodbus computes for it."""
    return frame + struct.pack(">H", computeCRC(frame))


def crc_ok(frame: bytes) -> bool:
    """Whether pymodbus finds the frame's CRC right."""
    return len(frame) >= 3 and checkCRC(frame[:-2], struct.unpack(">H", frame[-2:])[0])


class Sim:
    def __init__(self, exe, *args):
        self.dir = tempfile.mkdtemp(prefix="kv7sim")
        self.port = os.path.join(self.dir, "port")
        self.log = os.path.join(self.dir, "log")
        control = os.path.join(self.dir, "control")
        self.proc = subprocess.Popen(
            [exe, "--link", self.port, "--control", control, "--log", self.log, *args],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE)
        first = self._line(self.proc.stdout.fileno(), 5.0)
        if first != self.port:
            raise RuntimeError(f"kv7sim announced {first!r} instead of {self.port}")
        self.control_socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.control_socket.connect(control)
        self.raw = None

    def open_raw(self):
        """Opens the port for raw frames (only one opener may read it at a time).
        Parity cannot be carried by a pseudo-terminal, and the kernel refuses
        to set it there, so the port stays at 8N1."""
        self.raw = serial.Serial(self.port, 9600, timeout=0)

    @staticmethod
    def _line(fd, seconds):
        deadline = time.monotonic() + seconds
        data = b""
        while not data.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise RuntimeError(f"no complete line from kv7sim in time (got {data!r})")
            chunk = os.read(fd, 1)
            if not chunk:
                raise RuntimeError("kv7sim ended before answering")
            data += chunk
        return data[:-1].decode()

    def control(self, command):
        self.control_socket.sendall(command.encode() + b"\n")
        return self._line(self.control_socket.fileno(), 5.0)

    def word(self, area, addr):
        answer = self.control(f"get {area} {addr}")
        assert answer.startswith("ok "), answer
        return int(answer[3:])

    def log_lines(self, count, seconds=2.0):
        """The request log once it holds at least count lines (or at the deadline)."""
        deadline = time.monotonic() + seconds
        while True:
            with open(self.log) as f:
                lines = f.read().splitlines()
            if len(lines) >= count or time.monotonic() > deadline:
                return lines
            time.sleep(0.005)

    def exchange(self, request, count, seconds=2.0):
        """Sends raw bytes and reads until count bytes came or the deadline passed."""
        self.raw.write(request)
        return self.receive(count, seconds)

    def receive(self, count, seconds=2.0):
        deadline = time.monotonic() + seconds
        got = b""
        while len(got) < count and time.monotonic() < deadline:
            if select.select([self.raw.fileno()], [], [], 0.01)[0]:
                got += self.raw.read(count - len(got))
        return got

    def close(self):
        if self.raw:
            self.raw.close()
        self.control_socket.close()
        self.proc.terminate()
        self.proc.wait(5)
        self.proc.stdout.close()
        shutil.rmtree(self.dir, ignore_errors=True)


def fields(line):
    """A log line without its time."""
    return line.split(" ", 1)[1]
