"""Just enough of the X11 protocol, over the server's local socket, for two things
the command-line tools do badly here: reading the screen's pixels many times a second
(ImageMagick's import takes about half a second a picture on a busy machine), and
asking a window to close as a window manager's close button does (Debian 12's xdotool
can only destroy a window or kill its client).

Only for our own Xvfb: no authorisation, local socket, little-endian requests.
"""

import socket
import struct
import time

_LSB_FIRST = 0


class XConnection:
    def __init__(self, display_number, timeout=10.0):
        path = "/tmp/.X11-unix/X" + str(display_number)
        deadline = time.monotonic() + timeout
        while True:  # a server that has only just started may not listen yet
            self._sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self._sock.settimeout(timeout)
            try:
                self._sock.connect(path)
                break
            except (FileNotFoundError, ConnectionRefusedError):
                self._sock.close()
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)
        try:
            self._setup()
        except BaseException:
            self._sock.close()
            raise

    def _setup(self):
        self._sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._recv(8)
        body = self._recv(struct.unpack("<H", head[6:8])[0] * 4)
        if head[0] != 1:
            raise RuntimeError("X server refused the connection: %r" % body[:head[1]])
        vendor_length, = struct.unpack("<H", body[16:18])
        formats, self._byte_order = body[21], body[22]
        at = 32 + vendor_length + (-vendor_length % 4)
        self._bits_per_pixel = {}
        for _ in range(formats):
            depth, bpp = body[at], body[at + 1]
            self._bits_per_pixel[depth] = bpp
            at += 8
        self.root, = struct.unpack("<I", body[at:at + 4])

    def close(self):
        self._sock.close()

    def intern_atom(self, name):
        data = name.encode()
        data += b"\0" * (-len(data) % 4)
        self._sock.sendall(struct.pack("<BBHHxx", 16, 0, 2 + len(data) // 4, len(name)) + data)
        return struct.unpack("<I", self._reply()[8:12])[0]

    def send_delete_window(self, window):
        protocols, delete = self.intern_atom("WM_PROTOCOLS"), self.intern_atom("WM_DELETE_WINDOW")
        event = struct.pack("<BBHII5I", 33, 32, 0, window, protocols, delete, 0, 0, 0, 0)
        self._sock.sendall(struct.pack("<BBHII", 25, 0, 11, window, 0) + event)  # SendEvent
        self._sock.sendall(struct.pack("<BxH", 43, 1))  # GetInputFocus, as a round trip
        self._reply()

    def get_image(self, x, y, width, height):
        """The root window's pixels in a rectangle, as packed RGB bytes."""
        self._sock.sendall(struct.pack("<BBHIhhHHI", 73, 2, 5, self.root, x, y, width, height,
                                       0xFFFFFFFF))
        reply = self._reply()
        depth, data = reply[1], reply[32:]
        if depth != 24 or self._bits_per_pixel.get(24) != 32 or self._byte_order != _LSB_FIRST:
            raise RuntimeError("unexpected screen format: depth %d" % depth)
        # Each pixel is B, G, R, unused; rows of 32-bit pixels need no padding.
        rgb = bytearray(width * height * 3)
        rgb[0::3] = data[2::4]
        rgb[1::3] = data[1::4]
        rgb[2::3] = data[0::4]
        return bytes(rgb)

    def _recv(self, n):
        data = bytearray()
        while len(data) < n:
            chunk = self._sock.recv(n - len(data))
            if not chunk:
                raise RuntimeError("X server closed the connection")
            data += chunk
        return bytes(data)

    def _reply(self):
        while True:
            packet = self._recv(32)
            if packet[0] == 0:
                raise RuntimeError("X error %d (request %d)" % (packet[1], packet[10]))
            if packet[0] == 1:
                return packet + self._recv(struct.unpack("<I", packet[4:8])[0] * 4)
            # an event; this connection asks for none, but skip it anyway
