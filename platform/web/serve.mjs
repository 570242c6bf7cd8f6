// Serves the browser build's folder over HTTP on this machine (or on --host ADDR, to reach
// it from a phone on the same network) and prints where.
//   node platform/web/serve.mjs DIR [--host ADDR] [--port N]
// Port 0 (the default) takes a free one. Only files inside DIR are served.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".css": "text/css",
};

function parse(argv) {
  const options = { root: null, host: "127.0.0.1", port: 0 };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === "--host" || arg === "--port") {
      if (i + 1 >= argv.length) throw new Error(`${arg} needs a value`);
      options[arg.slice(2)] = arg === "--port" ? Number(argv[++i]) : argv[++i];
    } else if (options.root === null) {
      options.root = resolve(arg);
    } else {
      throw new Error(`unexpected argument ${arg}`);
    }
  }
  if (options.root === null) throw new Error("usage: serve.mjs DIR [--host ADDR] [--port N]");
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
    throw new Error("--port takes a number from 0 to 65535");
  }
  return options;
}

async function answer(root, request, response) {
  const path = decodeURIComponent(new URL(request.url, "http://local").pathname);
  let file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    if ((await stat(file)).isDirectory()) file = join(file, "index.html");
    const body = await readFile(file);
    response.writeHead(200, {
      "Content-Type": types[extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    response.end(body);
  } catch {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
  }
}

let options;
try {
  options = parse(process.argv.slice(2));
} catch (error) {
  console.error(`serve: ${error.message}`);
  process.exit(2);
}
const server = createServer((request, response) => {
  answer(options.root, request, response).catch(() => response.destroy());
});
server.listen(options.port, options.host, () => {
  const { port } = server.address();
  const shown = options.host.includes(":") ? `[${options.host}]` : options.host;
  console.log(`serving ${options.root} on http://${shown}:${port}/`);
});
