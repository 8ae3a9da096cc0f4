"""Reads a TFLite flatbuffer into plain Python objects (tensors with numpy data, operators
with their options), with no TensorFlow: the schema's few tables we need are decoded by hand."""
import struct
import numpy as np

BUILTIN = {
    0: "ADD", 1: "AVERAGE_POOL_2D", 2: "CONCATENATION", 3: "CONV_2D", 4: "DEPTHWISE_CONV_2D",
    6: "DEQUANTIZE", 9: "FULLY_CONNECTED", 14: "LOGISTIC", 17: "MAX_POOL_2D", 18: "MUL",
    19: "RELU", 21: "RELU6", 22: "RESHAPE", 23: "RESIZE_BILINEAR", 25: "SOFTMAX", 28: "TANH",
    32: "CUSTOM", 34: "PAD", 39: "TRANSPOSE", 40: "MEAN", 41: "SUB", 42: "DIV", 54: "PRELU",
    55: "MAXIMUM", 57: "MINIMUM", 60: "PADV2", 67: "TRANSPOSE_CONV", 97: "RESIZE_NEAREST_NEIGHBOR",
    98: "LEAKY_RELU", 117: "HARD_SWISH",
}
# TensorType -> numpy
TYPES = {0: np.float32, 1: np.float16, 2: np.int32, 3: np.uint8, 4: np.int64, 9: np.int8}
ACT = {0: None, 1: "RELU", 2: "RELU_N1_TO_1", 3: "RELU6", 4: "TANH"}


class Table:
    def __init__(self, buf, pos):
        self.buf, self.pos = buf, pos
        vt = pos - struct.unpack_from("<i", buf, pos)[0]
        self.vt = vt
        self.vtlen = struct.unpack_from("<H", buf, vt)[0]

    def _off(self, field):
        o = 4 + 2 * field
        if o >= self.vtlen:
            return 0
        return struct.unpack_from("<H", self.buf, self.vt + o)[0]

    def scalar(self, field, fmt, default=0):
        o = self._off(field)
        return struct.unpack_from("<" + fmt, self.buf, self.pos + o)[0] if o else default

    def _indirect(self, at):
        return at + struct.unpack_from("<I", self.buf, at)[0]

    def table(self, field):
        o = self._off(field)
        return Table(self.buf, self._indirect(self.pos + o)) if o else None

    def _vector(self, field):
        o = self._off(field)
        if not o:
            return None, 0
        v = self._indirect(self.pos + o)
        return v + 4, struct.unpack_from("<I", self.buf, v)[0]

    def string(self, field):
        start, n = self._vector(field)
        return None if start is None else bytes(self.buf[start:start + n]).decode()

    def scalars(self, field, dtype):
        start, n = self._vector(field)
        if start is None:
            return None
        return np.frombuffer(self.buf, dtype=dtype, count=n, offset=start).copy()

    def bytes_(self, field):
        start, n = self._vector(field)
        return None if start is None else bytes(self.buf[start:start + n])

    def tables(self, field):
        start, n = self._vector(field)
        if start is None:
            return []
        return [Table(self.buf, self._indirect(start + 4 * i)) for i in range(n)]


class Tensor:
    def __init__(self, t, buffers):
        self.shape = [int(x) for x in t.scalars(0, np.int32)] if t.scalars(0, np.int32) is not None else []
        self.type = t.scalar(1, "b")
        self.name = t.string(3)
        raw = buffers[t.scalar(2, "I")].bytes_(0)
        self.data = None
        if raw:
            self.data = np.frombuffer(raw, dtype=TYPES[self.type]).reshape(self.shape).copy()
        q = t.table(4)
        self.quantised = bool(q is not None and q.scalars(2, np.float32) is not None
                              and len(q.scalars(2, np.float32)) > 0)


class Operator:
    def __init__(self, o, codes):
        self.code, self.custom = codes[o.scalar(0, "I")]
        self.op = BUILTIN.get(self.code, "BUILTIN_%d" % self.code) if self.code != 32 else "CUSTOM:" + self.custom
        self.inputs = [int(i) for i in o.scalars(1, np.int32)]
        self.outputs = [int(i) for i in o.scalars(2, np.int32)]
        self.options = o.table(4)
        self.custom_options = o.bytes_(5)


def read(path):
    buf = bytearray(open(path, "rb").read())
    model = Table(buf, struct.unpack_from("<I", buf, 0)[0])
    codes = []
    for c in model.tables(1):
        code = max(c.scalar(0, "b"), c.scalar(3, "i"))
        codes.append((code, c.string(1)))
    buffers = model.tables(4)
    sg = model.tables(2)[0]
    tensors = [Tensor(t, buffers) for t in sg.tables(0)]
    ops = [Operator(o, codes) for o in sg.tables(3)]
    inputs = [int(i) for i in sg.scalars(1, np.int32)]
    outputs = [int(i) for i in sg.scalars(2, np.int32)]
    return tensors, ops, inputs, outputs
