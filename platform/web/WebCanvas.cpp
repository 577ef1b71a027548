/*
 * Connects a page's canvas to the engine: it creates the WebGL context and turns browser callbacks
 * into platform events. Init registers static handlers with `this` as their user data; each
 * handler casts it back, translates the event and calls Push, which queues it in pending_ and
 * wakes the listener. PollEvents later hands the queue to the engine. Pointer events share one id
 * space, 0 for the mouse and 1 to 10 for touches. Resize keeps two sizes, CSS pixels for
 * coordinates and device pixels for drawing.
 */
#include "platform/web/WebCanvas.h"

#include <cmath>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/base/Log.h"
#include "platform/web/WebKeyMap.h"

namespace {

std::uint8_t Modifiers(bool shift, bool control, bool alt) {
    return static_cast<std::uint8_t>((shift ? engine::kModShift : 0) | (control ? engine::kModControl : 0) |
                                     (alt ? engine::kModAlt : 0));
}

}  // namespace

// The constructor cannot report failure, so the work that can fail sits in Init. When it fails,
// the half-made canvas is destroyed on return.
std::unique_ptr<WebCanvas> WebCanvas::Create(const std::string& selector, std::string& error) {
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector));
    if (!canvas->Init(error)) return nullptr;
    return canvas;
}

bool WebCanvas::Init(std::string& error) {
    // Zero is a possible touch identifier, so the free slots need -1, set before any touch
    // callback can arrive.
    touches_.fill(-1);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // The renderer redraws only what changed, so the canvas keeps its last
    // frame instead of being cleared after each is shown.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    // Emscripten returns a positive handle on success; zero or a negative error code means there
    // is no context.
    if (context_ <= 0) {
        error = "this browser offers no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    Resize();
    const char* canvas = selector_.c_str();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    // The browser side holds `this` from here on, so the object must keep its address until the
    // destructor removes the callbacks. Keys are taken from the window, so the canvas does not
    // need the focus.
    emscripten_set_keydown_callback(window, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(window, this, EM_FALSE, OnKey);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, OnMouse);
    // Registered on the window, unlike press and move, so a button released outside the canvas
    // still ends the drag.
    emscripten_set_mouseup_callback(window, this, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_FALSE, OnMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_blur_callback(window, this, EM_FALSE, OnFocus);
    emscripten_set_focus_callback(window, this, EM_FALSE, OnFocus);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_resize_callback(window, this, EM_FALSE, OnResize);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE,
                                             reinterpret_cast<em_webgl_context_callback>(OnContextLost));
    return true;
}

WebCanvas::~WebCanvas() {
    // Removes every listener registered through Emscripten's HTML5 API, not just this canvas's. It
    // comes first so that no callback reaches an object being destroyed.
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebCanvas::Resize() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(selector_.c_str(), &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    cssSize_ = {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
    // Computed from the unrounded CSS size: a width of 800.4 at a ratio of 1.5 gives 1201 device
    // pixels, while cssSize_ holds 800. A collapsed canvas still gets one pixel each way.
    const glm::ivec2 drawable{std::max(1, static_cast<int>(std::lround(width * ratio))),
                              std::max(1, static_cast<int>(std::lround(height * ratio)))};
    // Setting a canvas's size clears it even when the size is the same, which would lose the kept
    // frame, so it is set only on a change.
    if (drawable != drawableSize_) {
        drawableSize_ = drawable;
        emscripten_set_canvas_element_size(selector_.c_str(), drawable.x, drawable.y);
    }
}

void WebCanvas::Push(const engine::PlatformEvent& event) {
    // Queued before the listener is told, so one that polls at once finds the event.
    pending_.push_back(event);
    if (onEvent_) onEvent_();
}

void WebCanvas::Gesture() {
    if (gestured_) return;
    // Set before the callback, so it runs at most once even if it leads back here. The handlers
    // call this directly rather than through the queue, because browsers grant sound only inside
    // the input event itself.
    gestured_ = true;
    if (onGesture_) onGesture_();
}

// A history step has no press and release of its own, so both are queued together.
void WebCanvas::PushBack() {
    Push(engine::PlatformEvent::KeyDown(engine::Key::Back));
    Push(engine::PlatformEvent::KeyUp(engine::Key::Back));
}

void WebCanvas::PollEvents(std::vector<engine::PlatformEvent>& out) {
    // Appends, leaving whatever the caller already has in `out`.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

bool WebCanvas::IsVisible() const {
    EmscriptenVisibilityChangeEvent state;
    // If the state cannot be read, the page counts as visible, so that drawing does not stop.
    return emscripten_get_visibility_status(&state) != EMSCRIPTEN_RESULT_SUCCESS || !state.hidden;
}

void WebCanvas::SetFullscreen(bool fullscreen) {
    // The page's script object is optional; without it the request is dropped.
    EM_ASM({ if (globalThis.zorblyPage) zorblyPage.setFullscreen($0); }, fullscreen);
}

bool WebCanvas::IsFullscreen() const {
    return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
}

void WebCanvas::SetClipboardText(std::string_view text) {
    // The copy is what ClipboardText returns, so the game reads back its own text and not what was
    // copied elsewhere. It also supplies the terminating null that a string_view lacks and
    // UTF8ToString needs.
    clipboard_ = std::string(text);
    EM_ASM({ if (globalThis.zorblyPage) zorblyPage.copy(UTF8ToString($0)); }, clipboard_.c_str());
}

bool WebCanvas::OpenUrl(std::string_view url) {
    // Copied for the terminating null that UTF8ToString relies on.
    const std::string link(url);
    return EM_ASM_INT({ return globalThis.zorblyPage && zorblyPage.open(UTF8ToString($0)) ? 1 : 0; }, link.c_str()) != 0;
}

void WebCanvas::Rumble(float strength, int milliseconds) {
    // The browser's vibration call takes only a duration, so strength merely decides whether to
    // vibrate.
    if (strength <= 0.0f || milliseconds <= 0) return;
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
}

// Slot i stands for pointer id i + 1, as 0 is the mouse. If touches 5 and 6 hold ids 1 and 2 and
// touch 5 lifts, the next new touch gets id 1 while touch 6 keeps 2.
int WebCanvas::PointerOf(long identifier, bool take) {
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i] == identifier) return static_cast<int>(i) + 1;
    if (!take) return -1;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i] == -1) {
            touches_[i] = identifier;
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

int WebCanvas::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    const engine::Key key = WebKeyFromCode(event->code);
    // The browser keeps its own keys (reload, its tools, zoom).
    if (key == engine::Key::Unknown || (key >= engine::Key::F1 && key <= engine::Key::F10) || key == engine::Key::F12 ||
        (event->ctrlKey && key != engine::Key::Control))
        return EM_FALSE;
    const std::uint8_t modifiers = Modifiers(event->shiftKey, event->ctrlKey, event->altKey);
    engine::PlatformEvent e = type == EMSCRIPTEN_EVENT_KEYDOWN ? engine::PlatformEvent::KeyDown(key, modifiers)
                                                               : engine::PlatformEvent::KeyUp(key, modifiers);
    e.repeat = event->repeat;
    canvas->Gesture();
    canvas->Push(e);
    return EM_TRUE;
}

int WebCanvas::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    // Other buttons are swallowed without an event. A move is let through because its button field
    // does not describe a press.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_TRUE;
    const glm::vec2 at{static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        canvas->mouseDown_ = true;
        canvas->Gesture();
        canvas->Push(engine::PlatformEvent::Pointer(engine::PlatformEventType::PointerDown, 0, at));
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // The window reports every release; one whose press did not start on the canvas is left to
        // the page.
        if (!canvas->mouseDown_) return EM_FALSE;
        canvas->mouseDown_ = false;
        canvas->Push(engine::PlatformEvent::Pointer(engine::PlatformEventType::PointerUp, 0, at));
    } else if (canvas->mouseDown_) {
        // Moves count only while the button is held, so hovering queues nothing.
        canvas->Push(engine::PlatformEvent::Pointer(engine::PlatformEventType::PointerMove, 0, at));
    }
    return EM_TRUE;
}

int WebCanvas::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) canvas->Gesture();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that did not change in this event; without this test they
        // would be reported again.
        if (!touch.isChanged) continue;
        const glm::vec2 at{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
        // Only a start may claim a slot. An eleventh finger gets -1 and stays ignored until it
        // lifts, even if a slot frees meanwhile.
        const int id = canvas->PointerOf(touch.identifier, type == EMSCRIPTEN_EVENT_TOUCHSTART);
        if (id < 0) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            canvas->Push(engine::PlatformEvent::Pointer(engine::PlatformEventType::PointerDown, id, at));
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            canvas->Push(engine::PlatformEvent::Pointer(engine::PlatformEventType::PointerMove, id, at));
        } else {
            // A cancelled touch ends here too and is reported as a normal release, so no pointer
            // stays down. The slot is freed before Push, so a listener already sees it free.
            canvas->touches_[static_cast<std::size_t>(id - 1)] = -1;
            canvas->Push(engine::PlatformEvent::Pointer(engine::PlatformEventType::PointerUp, id, at));
        }
    }
    // Handled here, so the browser neither scrolls, zooms nor makes mouse
    // events of the touch.
    return EM_TRUE;
}

int WebCanvas::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    canvas->Push(engine::PlatformEvent::Simple(type == EMSCRIPTEN_EVENT_FOCUS ? engine::PlatformEventType::FocusGained
                                                                               : engine::PlatformEventType::FocusLost));
    return EM_FALSE;
}

int WebCanvas::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    // Hiding the page is reported as lost focus, while showing it asks for a redraw and does not
    // claim that focus has returned.
    if (event->hidden) {
        canvas->Push(engine::PlatformEvent::Simple(engine::PlatformEventType::FocusLost));
    } else {
        canvas->Push(engine::PlatformEvent::Simple(engine::PlatformEventType::Exposed));
    }
    return EM_FALSE;
}

int WebCanvas::OnResize(int, const EmscriptenUiEvent*, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    // The sizes are updated before the event is queued, so whoever handles it already reads the
    // new WindowSize and DrawableSize.
    canvas->Resize();
    canvas->Push(engine::PlatformEvent::Resized(canvas->cssSize_));
    return EM_FALSE;
}

// The loss goes to the log and the page's script; no platform event is queued for the engine.
int WebCanvas::OnContextLost(int, const void*, void*) {
    engine::Log::Error("The page's WebGL context was lost");
    EM_ASM({ if (globalThis.zorblyPage) zorblyPage.contextLost(); });
    return EM_TRUE;
}
