// Draws the game's icon (a paw print on the clinic's green, in a rounded square that also
// survives a launcher's round mask) as PNGs of 192 and 512 pixels.
//   node make-icons.mjs OUT_DIR
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

const background = [92, 189, 140];
const paw = [255, 248, 235];

// Shapes in a unit square: the pad and four toes, as ellipses (centre, radii).
const shapes = [
  [0.5, 0.63, 0.2, 0.165],
  [0.28, 0.42, 0.075, 0.095],
  [0.42, 0.31, 0.078, 0.1],
  [0.58, 0.31, 0.078, 0.1],
  [0.72, 0.42, 0.075, 0.095],
];

// How much of a pixel (x, y in 0..1) each layer covers, sampled 4 x 4 for smooth edges.
function coverage(size, px, py, inside) {
  let hits = 0;
  for (let sy = 0; sy < 4; ++sy) {
    for (let sx = 0; sx < 4; ++sx) {
      if (inside((px + (sx + 0.5) / 4) / size, (py + (sy + 0.5) / 4) / size)) ++hits;
    }
  }
  return hits / 16;
}

function inRoundedSquare(x, y) {
  const r = 0.22;
  const dx = Math.max(Math.abs(x - 0.5) - (0.5 - r), 0);
  const dy = Math.max(Math.abs(y - 0.5) - (0.5 - r), 0);
  return dx * dx + dy * dy <= r * r;
}

function inPaw(x, y) {
  return shapes.some(([cx, cy, rx, ry]) => ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1);
}

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function icon(size) {
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) {
    const row = y * (size * 4 + 1);
    rows[row] = 0;  // no filter
    for (let x = 0; x < size; ++x) {
      const square = coverage(size, x, y, inRoundedSquare);
      const print = coverage(size, x, y, inPaw);
      const at = row + 1 + x * 4;
      for (let c = 0; c < 3; ++c) {
        rows[at + c] = Math.round(background[c] + (paw[c] - background[c]) * print);
      }
      rows[at + 3] = Math.round(255 * square);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8-bit RGBA
  return Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

const out = process.argv[2];
for (const size of [192, 512]) writeFileSync(join(out, `icon-${size}.png`), icon(size));
