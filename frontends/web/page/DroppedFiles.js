// A JavaScript library of the page's program: files dropped on the page, read in pieces.
//
// A dropped file stays the browser's: its node in the program's memory has the file's size and
// no contents, and each read is served from a window of it, a few MiB that the page loads while
// the program waits (ASYNCIFY unwinds the read to the browser and resumes it), so that a file of
// gigabytes never sits in memory whole.
mergeInto(LibraryManager.library, {
  $DroppedFiles__deps: ["$FS"],
  $DroppedFiles: {
    WINDOW: 4 * 1024 * 1024,
    // Makes `path` a file of the program's that reads `file` (a Blob).
    place: function (path, file) {
      FS.writeFile(path, new Uint8Array(0));
      var node = FS.lookupPath(path).node;
      node.dropped = { file: file, start: 0, bytes: new Uint8Array(0) };
      node.usedBytes = file.size;
      node.stream_ops = Object.assign({}, node.stream_ops, { read: DroppedFiles.read });
    },
    covers: function (dropped, position) {
      return position >= dropped.file.size ||
             (position >= dropped.start && position < dropped.start + dropped.bytes.length);
    },
    load: function (dropped, position) {
      return dropped.file.slice(position, position + DroppedFiles.WINDOW).arrayBuffer().then(function (buffer) {
        dropped.start = position;
        dropped.bytes = new Uint8Array(buffer);
      }, function () {
        dropped.failed = true;
      });
    },
    read: function (stream, buffer, offset, length, position) {
      var dropped = stream.node.dropped;
      if (dropped.failed) throw new FS.ErrnoError(29);  // EIO: the browser could not read the file
      if (!DroppedFiles.covers(dropped, position) || position >= dropped.file.size) return 0;
      var from = position - dropped.start;
      var size = Math.min(length, dropped.bytes.length - from);
      buffer.set(dropped.bytes.subarray(from, from + size), offset);
      return size;
    },
  },

  // The C library's read: a dropped file whose window does not hold the place read waits for it.
  fd_read__deps: ["$SYSCALLS", "$DroppedFiles"],
  fd_read: function (fd, iov, iovcnt, pnum) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    var readNow = function () {
      var num = SYSCALLS.doReadv(stream, iov, iovcnt);
      HEAP32[pnum >> 2] = num;
      return 0;
    };
    var dropped = stream.node && stream.node.dropped;
    // Coming back from a wait, the call is made again and must take the wait's answer.
    var resuming = Asyncify.state === Asyncify.State.Rewinding;
    if (!resuming && (!dropped || DroppedFiles.covers(dropped, stream.position))) return readNow();
    return Asyncify.handleAsync(function () {
      return DroppedFiles.load(dropped, stream.position).then(function () {
        try {
          return readNow();
        } catch (e) {
          if (typeof FS == "undefined" || !(e instanceof FS.ErrnoError)) throw e;
          return e.errno;
        }
      });
    });
  },
});
