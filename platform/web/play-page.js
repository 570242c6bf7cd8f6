// The page around the game (play.js): one tab per save (Web Locks), the save folder kept on
// the browser's storage (IndexedDB through emscripten's IDBFS), what stops the game shown on
// the page, the service worker that keeps the game offline, and a read-only hook for tests.
"use strict";

(function () {
  const saveDir = "/save";
  const lockName = "pawclinic-save";
  const params = new URLSearchParams(location.search);
  let state = null;
  let framesDrawn = 0;
  let firstFrameMs = null;
  let persistent = false;
  let syncing = false;
  let syncAgain = false;
  let storageNoticeShown = false;

  // What tests read; nothing here changes the game.
  Object.defineProperty(window, "pawclinic", {
    value: Object.freeze({
      get ready() { return state !== null; },
      get state() { return state === null ? null : JSON.parse(JSON.stringify(state)); },
      get storage() { return persistent ? "indexeddb" : "memory"; },
      // Whether a write to the browser's storage is under way or waiting.
      get flushing() { return syncing || syncAgain; },
      // Frames drawn so far, and when the first was (milliseconds since navigation).
      get framesDrawn() { return framesDrawn; },
      get firstFrameMs() { return firstFrameMs; },
    }),
  });

  function notice(text, seconds) {
    const element = document.createElement("div");
    element.className = "notice";
    element.textContent = text;
    document.body.appendChild(element);
    if (seconds) setTimeout(() => element.remove(), seconds * 1000);
    return element;
  }

  // Once per page: the game goes on, its progress stays in this tab only.
  function storageLost(why) {
    persistent = false;
    if (storageNoticeShown) return;
    storageNoticeShown = true;
    console.warn(`pawclinic: ${why}`);
    notice("This browser is not keeping saves here (private mode or no storage left): " +
      "you can play, but progress will not be kept.", 12);
  }

  function showProblem(message, startOver) {
    document.getElementById("loading").style.display = "none";
    const lines = message.split("\n");
    document.getElementById("problem-text").textContent = startOver
      ? "Your saved game could not be opened. Start over to play a new game; the old save is " +
        "kept aside in this browser, not deleted."
      : lines[0];
    document.getElementById("problem-detail").textContent = startOver ? lines[0] : lines.slice(1).join("\n");
    const button = document.getElementById("start-over");
    button.style.display = startOver ? "" : "none";
    button.onclick = () => {
      params.set("reset-save", "");
      location.search = params.toString();
    };
    document.getElementById("problem").style.display = "flex";
  }

  function flushSave() {
    if (!persistent) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) storageLost(`the save could not be written to storage (${error})`);
      if (syncAgain) {
        syncAgain = false;
        flushSave();
      }
    });
  }

  function commandLine() {
    const args = ["--save-dir", saveDir];
    if (params.has("seed")) args.push("--seed", params.get("seed"));
    if (params.has("reset-save")) {
      args.push("--reset-save");
      // Once: a reload after starting over keeps the new game.
      params.delete("reset-save");
      const query = params.toString();
      history.replaceState(null, "", location.pathname + (query ? `?${query}` : ""));
    }
    return args;
  }

  function mountSave() {
    const FS = Module.FS;
    FS.mkdir(saveDir);
    if (typeof indexedDB === "undefined") {
      storageLost("this browser has no IndexedDB");
      return;
    }
    try {
      FS.mount(Module.IDBFS, {}, saveDir);
    } catch (error) {
      storageLost(`the save folder could not be mounted (${error})`);
      return;
    }
    Module.addRunDependency("pawclinic-save");
    FS.syncfs(true, (error) => {
      if (error) {
        storageLost(`the save could not be read from storage (${error})`);
      } else {
        persistent = true;
      }
      Module.removeRunDependency("pawclinic-save");
    });
  }

  function start() {
    window.Module = {
      canvas: document.getElementById("canvas"),
      pawclinicPage: {
        flushSave,
        showProblem,
        publishState(json) {
          state = JSON.parse(json);
          if (framesDrawn++ === 0) firstFrameMs = performance.now();
        },
      },
      preRun: [mountSave],
      onRuntimeInitialized() {
        document.getElementById("loading").style.display = "none";
        Module.callMain(commandLine());
      },
      onAbort(what) { showProblem(`The game stopped: ${what}`, false); },
      print(text) { console.log(text); },
      printErr(text) { console.warn(text); },
    };
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(() => {});
    }
    const script = document.createElement("script");
    script.src = "play.js";
    document.body.appendChild(script);
  }

  // No page menu, selection or zoom on a long press or a pinch.
  document.addEventListener("contextmenu", (event) => event.preventDefault());
  document.addEventListener("gesturestart", (event) => event.preventDefault());

  if ("serviceWorker" in navigator && !params.has("no-worker")) {
    navigator.serviceWorker.register("sw.js").catch((error) =>
      console.warn(`pawclinic: no offline copy (${error})`));
  }

  // One tab per save: a second one is told so and never opens the save. A reload may find
  // the page it replaces still letting go of the lock, so a taken lock is asked again a few
  // times before the page gives up.
  function takeLock(triesLeft) {
    navigator.locks.request(lockName, { ifAvailable: true }, (lock) => {
      if (lock === null) {
        if (triesLeft > 0) {
          setTimeout(() => takeLock(triesLeft - 1), 400);
        } else {
          showProblem("Paw Clinic is already open in another tab or window.\n" +
            "Close it there (or switch to it) to play here: one game at a time keeps the save safe.", false);
        }
        return undefined;
      }
      start();
      // Held for the page's life.
      return new Promise(() => {});
    });
  }
  if (navigator.locks && navigator.locks.request) {
    takeLock(4);
  } else {
    start();
  }
})();
