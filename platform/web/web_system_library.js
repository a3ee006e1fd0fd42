// The page side of the browser backend (platform/web/web_system.cpp): one
// canvas per window, pictures kept in off-screen canvases by picture id,
// text, pointers, the message-box overlay. Linked with --js-library.
mergeInto(LibraryManager.library, {
  $VaskarPage: {
    canvases: {},  // by window number: {element, context, pictures: Map, used: Set}
    // Only plain data here: the library's objects are written out as text
    // when the program is linked.
    pointers: {},  // CSS cursor text, by pointer key
    firstFrame: false,
    area: function() {
      var area = document.getElementById('vaskar-area');
      if (!area) {
        area = document.createElement('div');
        area.id = 'vaskar-area';
        document.body.appendChild(area);
      }
      if (!VaskarPage.watching) {
        VaskarPage.watching = true;
        VaskarPage.watchPixelRatio();
      }
      return area;
    },
    // The device pixels to a CSS pixel change, without the window changing
    // size, when the page moves to another screen: taken as a resize, so that
    // the windows are magnified anew.
    watching: false,
    watchPixelRatio: function() {
      if (!window.matchMedia) return;
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function() {
        window.dispatchEvent(new Event('resize'));
        VaskarPage.watchPixelRatio();
      }, {once: true});
    },
    overlay: function(className, title, text, button, onClose) {
      var box = document.createElement('div');
      box.className = className;
      box.setAttribute('role', 'alertdialog');
      var panel = document.createElement('div');
      panel.className = 'vaskar-panel';
      var heading = document.createElement('h2');
      heading.textContent = title;
      var body = document.createElement('p');
      body.textContent = text;
      panel.appendChild(heading);
      panel.appendChild(body);
      if (button) {
        var ok = document.createElement('button');
        ok.textContent = button;
        ok.addEventListener('click', function() {
          box.remove();
          if (onClose) onClose();
        });
        panel.appendChild(ok);
      }
      box.appendChild(panel);
      document.body.appendChild(box);
      if (button) panel.lastChild.focus();
      return box;
    },
  },

  vaskar_page_canvas__deps: ['$VaskarPage'],
  vaskar_page_canvas: function(number, width, height, name, caption) {
    var element = document.createElement('canvas');
    element.id = 'vaskar-window-' + number;
    element.className = 'vaskar-window';
    element.dataset.window = UTF8ToString(name);
    element.width = width;
    element.height = height;
    element.setAttribute('aria-label', UTF8ToString(caption));
    element.style.display = 'none';
    VaskarPage.area().appendChild(element);
    var context = element.getContext('2d', {alpha: false});
    context.imageSmoothingEnabled = false;
    VaskarPage.canvases[number] = {element: element, context: context, pictures: new Map(), used: new Set()};
  },

  vaskar_page_place__deps: ['$VaskarPage'],
  vaskar_page_place: function(number, visible, left, top, width, height) {
    var style = VaskarPage.canvases[number].element.style;
    style.display = visible ? 'block' : 'none';
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  vaskar_page_viewport_width: function() {
    return Math.floor(document.documentElement.clientWidth * (window.devicePixelRatio || 1));
  },
  vaskar_page_viewport_height: function() {
    return Math.floor(document.documentElement.clientHeight * (window.devicePixelRatio || 1));
  },
  vaskar_page_pixel_ratio: function() { return window.devicePixelRatio || 1; },
  vaskar_page_now: function() { return performance.now(); },

  vaskar_page_begin__deps: ['$VaskarPage'],
  vaskar_page_begin: function(number, r, g, b) {
    var canvas = VaskarPage.canvases[number];
    canvas.used.clear();
    canvas.context.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    canvas.context.fillRect(0, 0, canvas.element.width, canvas.element.height);
  },

  // A picture, put into an off-screen canvas the first time it is drawn,
  // then drawn from there with its transparency.
  vaskar_page_picture__deps: ['$VaskarPage'],
  vaskar_page_picture: function(number, id, pixels, width, height, x, y, drawWidth, drawHeight) {
    var canvas = VaskarPage.canvases[number];
    var picture = canvas.pictures.get(id);
    if (!picture) {
      picture = document.createElement('canvas');
      picture.width = width;
      picture.height = height;
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4).slice();
      picture.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
      canvas.pictures.set(id, picture);
    }
    canvas.used.add(id);
    canvas.context.drawImage(picture, x, y, drawWidth, drawHeight);
  },

  // Text in a box of its colours, wrapped at spaces to the box's width less
  // a margin of 4 pixels each side, as the desktop draws it.
  vaskar_page_text__deps: ['$VaskarPage'],
  vaskar_page_text: function(number, x, y, width, height, text, foreground, background, bold, pixels) {
    var context = VaskarPage.canvases[number].context;
    var colour = function(c) { return 'rgb(' + (c >> 16 & 255) + ',' + (c >> 8 & 255) + ',' + (c & 255) + ')'; };
    context.fillStyle = colour(background);
    context.fillRect(x, y, width, height);
    var words = UTF8ToString(text);
    if (!words || width <= 8) return;
    context.save();
    context.beginPath();
    context.rect(x + 4, y + 2, width - 8, height - 2);
    context.clip();
    context.font = (bold ? 'bold ' : '') + pixels + 'px "Vaskar Sans"';
    context.fillStyle = colour(foreground);
    context.textBaseline = 'top';
    var lines = [];
    words.split('\n').forEach(function(paragraph) {
      var line = '';
      paragraph.split(' ').forEach(function(word) {
        var longer = line ? line + ' ' + word : word;
        if (line && context.measureText(longer).width > width - 8) {
          lines.push(line);
          line = word;
        } else {
          line = longer;
        }
      });
      lines.push(line);
    });
    var step = Math.ceil(pixels * 1.17);
    lines.forEach(function(line, i) { context.fillText(line, x + 4, y + 2 + i * step); });
    context.restore();
  },

  vaskar_page_outline__deps: ['$VaskarPage'],
  vaskar_page_outline: function(number, x, y, width, height) {
    var context = VaskarPage.canvases[number].context;
    context.strokeStyle = 'rgb(255,214,64)';
    context.lineWidth = 1;
    context.strokeRect(x + 0.5, y + 0.5, width - 1, height - 1);
  },

  // Drops the pictures the window no longer shows.
  vaskar_page_end__deps: ['$VaskarPage'],
  vaskar_page_end: function(number) {
    var canvas = VaskarPage.canvases[number];
    canvas.pictures.forEach(function(picture, id) {
      if (!canvas.used.has(id)) canvas.pictures.delete(id);
    });
    if (!VaskarPage.firstFrame) {
      VaskarPage.firstFrame = true;
      window.vaskarFirstFrameMs = performance.now();
      console.log('vaskar: first frame at ' + Math.round(window.vaskarFirstFrameMs) + ' ms');
    }
  },

  // The pointer over a canvas: the arrow (key 0), or a picture magnified
  // `scale` times as a CSS cursor, made once per key.
  vaskar_page_pointer__deps: ['$VaskarPage'],
  vaskar_page_pointer: function(number, key, pixels, width, height, hotX, hotY, scale) {
    var cursor = 'default';
    if (key) {
      cursor = VaskarPage.pointers[key];
      if (!cursor) {
        var small = document.createElement('canvas');
        small.width = width;
        small.height = height;
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4).slice();
        small.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
        var big = document.createElement('canvas');
        big.width = width * scale;
        big.height = height * scale;
        var context = big.getContext('2d');
        context.imageSmoothingEnabled = false;
        context.drawImage(small, 0, 0, big.width, big.height);
        cursor = 'url(' + big.toDataURL('image/png') + ') ' + (hotX * scale + (scale >> 1)) + ' ' +
                 (hotY * scale + (scale >> 1)) + ', pointer';
        VaskarPage.pointers[key] = cursor;
      }
    }
    var element = VaskarPage.canvases[number].element;
    if (element.style.cursor !== cursor) element.style.cursor = cursor;
    element.dataset.pointer = key ? 'hand' : 'arrow';
  },

  vaskar_page_message__deps: ['$VaskarPage'],
  vaskar_page_message: function(text, title) {
    VaskarPage.overlay('vaskar-message', UTF8ToString(title), UTF8ToString(text), 'OK');
  },

  vaskar_page_ended__deps: ['$VaskarPage'],
  vaskar_page_ended: function() {
    Object.keys(VaskarPage.canvases).forEach(function(number) {
      VaskarPage.canvases[number].element.style.display = 'none';
    });
    VaskarPage.overlay('vaskar-ended', 'Vaskar Umbrel', 'The game has ended. Reload the page to play again.', null);
  },

  vaskar_page_open: function(address) {
    window.open(UTF8ToString(address), '_blank', 'noopener');
  },
});
