#!/usr/bin/python3
"""Converts one of the MediaPipe TFLite models the program uses into ONNX that OpenCV's dnn
module (4.6) reads. Activations go from NHWC to NCHW once: the ONNX model takes NCHW input
(what cv::dnn::blobFromImage gives) and every 4-D tensor stays NCHW; a reshape goes back to
NHWC first so the element order matches the original. Half-precision weights become float32.

Usage: tflite2onnx.py IN.tflite OUT.onnx [SIDE]
SIDE runs a fully convolutional model at another square input size.
"""
import struct
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

import tflite_reader

OPSET = 11
TO_NCHW_AXIS = {0: 0, 1: 2, 2: 3, 3: 1}


class Converter:
    def __init__(self, path, side=None):
        self.tensors, self.ops, self.inputs, self.outputs = tflite_reader.read(path)
        if side:
            self.resize_input(side)
        self.nodes, self.inits = [], []
        self.const = {}   # tensor index -> numpy value (weights, dequantised)
        self.plain = set()  # tensors that are not NCHW activations (after a reshape)
        self.names = {}
        self.counter = 0

    def resize_input(self, side):
        # A fully convolutional network runs at another input size: every activation's height
        # and width scale with it (weights keep their shapes).
        original = self.tensors[self.inputs[0]].shape[1]
        for t in self.tensors:
            if t.data is None and len(t.shape) == 4:
                for axis in (1, 2):
                    if t.shape[axis] * side % original:
                        raise ValueError("%s: %d does not scale to %d" % (t.name, t.shape[axis], side))
                    t.shape[axis] = t.shape[axis] * side // original

    def name(self, i):
        return "t%d_%s" % (i, self.tensors[i].name.replace("/", "_").replace(";", "_")[:40])

    def fresh(self, hint):
        self.counter += 1
        return "%s_%d" % (hint, self.counter)

    def init(self, value, hint="c"):
        n = self.fresh(hint)
        self.inits.append(numpy_helper.from_array(np.ascontiguousarray(value), n))
        return n

    def node(self, op, ins, outs, **attrs):
        self.nodes.append(helper.make_node(op, ins, outs, name=self.fresh(op), **attrs))

    def value(self, i):
        if i in self.const:
            return self.const[i]
        data = self.tensors[i].data
        if data is None:
            return None
        return data.astype(np.float32) if data.dtype == np.float16 else data

    def activation(self, act, x, out):
        if act is None or act == 0:
            self.node("Identity", [x], [out])
        elif act == 1:
            self.node("Relu", [x], [out])
        elif act == 3:
            self.relu6(x, out)
        else:
            raise ValueError("fused activation %d" % act)

    def relu6(self, x, out):
        # relu(x) - relu(x - 6): OpenCV 4.6 reads Clip only with opset-10 attributes
        r, s, rs = self.fresh("r6"), self.fresh("r6"), self.fresh("r6")
        self.node("Relu", [x], [r])
        self.node("Sub", [x, self.init(np.float32(6))], [s])
        self.node("Relu", [s], [rs])
        self.node("Sub", [r, rs], [out])

    @staticmethod
    def same_pads(size, k, s, d=1):
        out = -(-size // s)
        total = max((out - 1) * s + (k - 1) * d + 1 - size, 0)
        return total // 2, total - total // 2

    def spatial_pads(self, inp, kh, kw, sh, sw, same, dh=1, dw=1):
        if not same:
            return [0, 0, 0, 0]
        _, h, w, _ = self.tensors[inp].shape
        t, b = self.same_pads(h, kh, sh, dh)
        l, r = self.same_pads(w, kw, sw, dw)
        return [t, l, b, r]

    def convert(self):
        for op in self.ops:
            getattr(self, "op_" + op.op.replace("CUSTOM:", "custom_"))(op)
        graph_inputs = []
        for i in self.inputs:
            n, h, w, c = self.tensors[i].shape
            graph_inputs.append(helper.make_tensor_value_info(self.name(i), TensorProto.FLOAT, [n, c, h, w]))
        graph_outputs = []
        for i in self.outputs:
            shape = self.tensors[i].shape
            if len(shape) == 4 and i not in self.plain:
                shape = [shape[0], shape[3], shape[1], shape[2]]
            graph_outputs.append(helper.make_tensor_value_info(self.name(i), TensorProto.FLOAT, shape))
        graph = helper.make_graph(self.nodes, "converted", graph_inputs, graph_outputs, self.inits)
        model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", OPSET)],
                                  producer_name="kadelo-tflite2onnx")
        model.ir_version = 6
        onnx.checker.check_model(model)
        return model

    # --- operators -------------------------------------------------------------------------
    def op_DEQUANTIZE(self, op):
        self.const[op.outputs[0]] = self.tensors[op.inputs[0]].data.astype(np.float32)

    def op_CONV_2D(self, op):
        x, w, b = op.inputs
        o = op.options
        sw, sh, act = o.scalar(1, "i"), o.scalar(2, "i"), o.scalar(3, "b")
        dw, dh = o.scalar(4, "i", 1), o.scalar(5, "i", 1)
        wt = self.value(w).transpose(0, 3, 1, 2)
        pads = self.spatial_pads(x, wt.shape[2], wt.shape[3], sh, sw, o.scalar(0, "b") == 0, dh, dw)
        tmp = self.fresh("conv")
        self.node("Conv", [self.name(x), self.init(wt, "w"), self.init(self.value(b), "b")], [tmp],
                  kernel_shape=list(wt.shape[2:]), strides=[sh, sw], pads=pads, dilations=[dh, dw])
        self.activation(act, tmp, self.name(op.outputs[0]))

    def op_DEPTHWISE_CONV_2D(self, op):
        x, w, b = op.inputs
        o = op.options
        sw, sh, act = o.scalar(1, "i"), o.scalar(2, "i"), o.scalar(4, "b")
        dw, dh = o.scalar(5, "i", 1), o.scalar(6, "i", 1)
        wt = self.value(w).transpose(3, 0, 1, 2)  # [1,H,W,C] -> [C,1,H,W]
        cin = self.tensors[x].shape[3]
        pads = self.spatial_pads(x, wt.shape[2], wt.shape[3], sh, sw, o.scalar(0, "b") == 0, dh, dw)
        tmp = self.fresh("dw")
        self.node("Conv", [self.name(x), self.init(wt, "w"), self.init(self.value(b), "b")], [tmp],
                  kernel_shape=list(wt.shape[2:]), strides=[sh, sw], pads=pads, dilations=[dh, dw],
                  group=cin)
        self.activation(act, tmp, self.name(op.outputs[0]))

    def op_PRELU(self, op):
        x, a = op.inputs
        alpha = self.value(a)
        alpha = alpha.reshape(-1, alpha.shape[-1]).transpose(1, 0)  # [C, H*W or 1]
        if alpha.shape[1] == 1:
            alpha = alpha.reshape(-1, 1, 1)
        else:
            _, h, w, c = self.tensors[x].shape
            alpha = alpha.reshape(c, h, w)
        self.node("PRelu", [self.name(x), self.init(alpha.astype(np.float32), "alpha")], [self.name(op.outputs[0])])

    def binary(self, op, onnx_op):
        ins = []
        for i in op.inputs:
            v = self.value(i)
            if v is None:
                ins.append(self.name(i))
            else:
                if v.ndim == 4:
                    v = v.transpose(0, 3, 1, 2)
                elif v.ndim == 1 and v.size > 1:
                    v = v.reshape(-1, 1, 1)
                ins.append(self.init(v.astype(np.float32)))
        act = op.options.scalar(0, "b") if op.options is not None else 0
        tmp = self.fresh(onnx_op)
        self.node(onnx_op, ins, [tmp])
        self.activation(act, tmp, self.name(op.outputs[0]))

    def op_ADD(self, op):
        self.binary(op, "Add")

    def op_MUL(self, op):
        self.binary(op, "Mul")

    def pool(self, op, onnx_op):
        o = op.options
        same, sw, sh, fw, fh, act = o.scalar(0, "b") == 0, o.scalar(1, "i"), o.scalar(2, "i"), \
            o.scalar(3, "i"), o.scalar(4, "i"), o.scalar(5, "b")
        x = op.inputs[0]
        pads = self.spatial_pads(x, fh, fw, sh, sw, same)
        tmp = self.fresh("pool")
        self.node(onnx_op, [self.name(x)], [tmp], kernel_shape=[fh, fw], strides=[sh, sw], pads=pads)
        self.activation(act, tmp, self.name(op.outputs[0]))

    def op_MAX_POOL_2D(self, op):
        self.pool(op, "MaxPool")

    def op_AVERAGE_POOL_2D(self, op):
        self.pool(op, "AveragePool")

    def op_PAD(self, op):
        x, p = op.inputs
        pads = self.value(p)  # [4, 2] NHWC
        order = [0, 3, 1, 2]
        onnx_pads = [int(pads[a][0]) for a in order] + [int(pads[a][1]) for a in order]
        self.node("Pad", [self.name(x), self.init(np.array(onnx_pads, np.int64))], [self.name(op.outputs[0])])

    def op_RELU(self, op):
        self.node("Relu", [self.name(op.inputs[0])], [self.name(op.outputs[0])])

    def op_LOGISTIC(self, op):
        self.node("Sigmoid", [self.name(op.inputs[0])], [self.name(op.outputs[0])])

    def op_HARD_SWISH(self, op):
        # x * relu6(x + 3) / 6, in operators every importer knows
        x = self.name(op.inputs[0])
        a, c = self.fresh("hs"), self.fresh("hs")
        self.node("Add", [x, self.init(np.float32(3))], [a])
        self.relu6(a, c)
        m = self.fresh("hs")
        self.node("Mul", [c, self.init(np.float32(1 / 6))], [m])
        self.node("Mul", [x, m], [self.name(op.outputs[0])])

    def op_RESIZE_BILINEAR(self, op):
        x, size = op.inputs
        o = op.options
        align, half = o.scalar(2, "?"), o.scalar(3, "?")
        _, h, w, _ = self.tensors[x].shape
        oh, ow = [int(v) for v in self.value(size)]
        mode = "align_corners" if align else ("half_pixel" if half else "asymmetric")
        self.node("Resize", [self.name(x), self.init(np.zeros(0, np.float32)),
                             self.init(np.array([1, 1, oh / h, ow / w], np.float32))],
                  [self.name(op.outputs[0])], mode="linear", coordinate_transformation_mode=mode)

    def op_RESHAPE(self, op):
        x = op.inputs[0]
        src = self.name(x)
        if len(self.tensors[x].shape) == 4 and x not in self.plain:
            t = self.fresh("nhwc")
            self.node("Transpose", [src], [t], perm=[0, 2, 3, 1])
            src = t
        shape = np.array(self.tensors[op.outputs[0]].shape, np.int64)
        self.node("Reshape", [src, self.init(shape)], [self.name(op.outputs[0])])
        self.plain.add(op.outputs[0])

    def op_CONCATENATION(self, op):
        axis, act = op.options.scalar(0, "i"), op.options.scalar(1, "b")
        rank = len(self.tensors[op.outputs[0]].shape)
        if axis < 0:
            axis += rank
        if rank == 4 and op.inputs[0] not in self.plain:
            axis = TO_NCHW_AXIS[axis]
        else:
            self.plain.add(op.outputs[0])
        tmp = self.fresh("cat")
        self.node("Concat", [self.name(i) for i in op.inputs], [tmp], axis=axis)
        self.activation(act, tmp, self.name(op.outputs[0]))

    # MediaPipe's own operators; their options are the plain C structs of TFLite's parameters
    def op_custom_Convolution2DTransposeBias(self, op):
        x, w, b = op.inputs
        padding, sw, sh = struct.unpack_from("<iii", op.custom_options)
        wt = self.value(w).transpose(3, 0, 1, 2)  # [O,H,W,I] -> [I,O,H,W]
        kh, kw = wt.shape[2], wt.shape[3]
        out = self.name(op.outputs[0])
        th, tw = (max(kh - sh, 0), max(kw - sw, 0)) if padding == 1 else (0, 0)
        if th % 2 == 0 and tw % 2 == 0:
            self.node("ConvTranspose", [self.name(x), self.init(wt, "w"), self.init(self.value(b), "b")],
                      [out], kernel_shape=[kh, kw], strides=[sh, sw], pads=[th // 2, tw // 2, th // 2, tw // 2])
            return
        # same padding with an odd excess: TF crops the extra row and column at the end, which
        # OpenCV's ConvTranspose cannot express (asymmetric pads), so a Slice does it
        full = self.fresh("convT")
        self.node("ConvTranspose", [self.name(x), self.init(wt, "w"), self.init(self.value(b), "b")],
                  [full], kernel_shape=[kh, kw], strides=[sh, sw])
        _, oh, ow, _ = self.tensors[op.outputs[0]].shape
        self.node("Slice", [full, self.init(np.array([th // 2, tw // 2], np.int64)),
                            self.init(np.array([th // 2 + oh, tw // 2 + ow], np.int64)),
                            self.init(np.array([2, 3], np.int64))], [out])

    def op_custom_MaxPoolingWithArgmax2D(self, op):
        padding, sw, sh, fw, fh = struct.unpack_from("<iiiii", op.custom_options)
        x = op.inputs[0]
        pads = self.spatial_pads(x, fh, fw, sh, sw, padding == 1)
        self.node("MaxPool", [self.name(x)], [self.name(op.outputs[0]), self.name(op.outputs[1])],
                  kernel_shape=[fh, fw], strides=[sh, sw], pads=pads)
        self.plain.discard(op.outputs[1])

    def op_custom_MaxUnpooling2D(self, op):
        padding, sw, sh, fw, fh = struct.unpack_from("<iiiii", op.custom_options)
        x, idx = op.inputs
        n, h, w, c = self.tensors[op.outputs[0]].shape
        self.node("MaxUnpool", [self.name(x), self.name(idx), self.init(np.array([n, c, h, w], np.int64))],
                  [self.name(op.outputs[0])], kernel_shape=[fh, fw], strides=[sh, sw])


def main():
    src, dst = sys.argv[1], sys.argv[2]
    side = int(sys.argv[3]) if len(sys.argv) > 3 else None
    model = Converter(src, side).convert()
    onnx.save(model, dst)


if __name__ == "__main__":
    main()
