/*
 * Draws frames through OpenGL ES and reads them back. Draw fits the viewport, asks FindDamage
 * whether a few tiles will do, fills the batcher and uploads it, then leaves the GL calls to
 * DrawUploaded, which takes camera, colours and viewport from last_ and lastViewport_, so these
 * must be set before it. The frame is kept in shown_, both to compare the next one with and to
 * draw it again when a read comes after a swap. Warm-up pieces use the same batcher and state, so
 * they go before the frame's own data is built.
 */
#include "platform/gles/GlesRenderer.h"

#include <algorithm>
#include <cstring>

#include <GLES3/gl3.h>
#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include "engine/base/Log.h"
#include "engine/render/Primitives.h"

namespace {

// The frame's viewport, kept inside the window (a frame laid out before a
// resize may reach past it); the whole window when the frame names none.
engine::Viewport FitViewport(const engine::Viewport& asked, glm::ivec2 drawable) {
    if (asked.Empty()) {
        return {0, 0, drawable.x, drawable.y};
    }
    engine::Viewport v = asked;
    // The origin is clamped first because the size is cut against it: in a window 800 wide, x 700
    // with width 200 becomes width 100. A window without area gives an empty viewport, on which
    // Draw returns early.
    v.x = std::clamp(v.x, 0, std::max(drawable.x - 1, 0));
    v.y = std::clamp(v.y, 0, std::max(drawable.y - 1, 0));
    v.width = std::min(v.width, drawable.x - v.x);
    v.height = std::min(v.height, drawable.y - v.y);
    return v;
}

}  // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::Create(GlSurface& window, int samples, std::string& error) {
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer(window, samples));
    if (!renderer->Init(error)) {
        return nullptr;
    }
    return renderer;
}

bool GlesRenderer::Init(std::string& error) {
    // Read before stampUsable_, which depends on it: a surface that keeps its contents needs no
    // stamp to tell how old the back buffer is.
    keepsContents_ = window_.KeepsContents();
    stampUsable_ = !keepsContents_ && GlFrameStamp::Usable();
    if (samples_ == kAutomaticSamples) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name != nullptr ? name : "";
        const bool software = renderer.find("llvmpipe") != std::string::npos ||
                              renderer.find("softpipe") != std::string::npos ||
                              renderer.find("SwiftShader") != std::string::npos;
        // This also decides about partial redraw: FindDamage refuses it for any count above 0, so
        // with 4 samples each frame is drawn whole.
        samples_ = software ? 0 : 4;
    }
    textures_.Init();
    if (!meshPass_.Init(error) || !quadPass_.Init(error)) {
        error = "cannot build the renderer's shaders: " + error;
        return false;
    }
    return true;
}

engine::MeshId GlesRenderer::RegisterMesh(const engine::MeshData& mesh) {
    const std::string problem = mesh.Problem();
    if (!problem.empty()) {
        engine::Log::Error("Cannot register a mesh: " + problem);
        return engine::kNoMesh;
    }
    const engine::MeshId id = meshes_.Add(mesh);
    // The box round all positions is what the damage tracking knows of the mesh's extent; it
    // starts from a real vertex, so the origin is not included by accident.
    glm::vec3 low = mesh.positions.front(), high = mesh.positions.front();
    for (const glm::vec3& p : mesh.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    damage_.SetMeshBox(id, low, high);
    return id;
}

engine::TextureId GlesRenderer::RegisterTexture(const engine::Image& image) {
    std::string error;
    const engine::TextureId id = textures_.Add(image, GlTextureStore::Sampling::Mipmapped, error);
    if (id == engine::kNoTexture) {
        engine::Log::Error("Cannot register a texture: " + error);
    }
    NoteTextureChange(id);
    return id;
}

engine::TextureId GlesRenderer::RegisterUnscaledTexture(const engine::Image& image) {
    std::string error;
    const engine::TextureId id = textures_.Add(image, GlTextureStore::Sampling::Unscaled, error);
    if (id == engine::kNoTexture) {
        engine::Log::Error("Cannot register a texture: " + error);
    }
    NoteTextureChange(id);
    return id;
}

void GlesRenderer::UpdateTexture(engine::TextureId texture, const engine::Image& image) {
    ++textureUpdates_;
    // Noted before the result is known: a refused update costs some needless redrawing at most,
    // while a missed one would leave old pixels on screen.
    NoteTextureChange(texture);
    std::string error;
    if (!textures_.Update(texture, image, error)) {
        engine::Log::Error("Cannot update texture " + std::to_string(texture) + ": " + error);
    }
}

void GlesRenderer::ReleaseTexture(engine::TextureId texture) {
    textures_.Release(texture);
    NoteTextureChange(texture);
}

void GlesRenderer::NoteTextureChange(engine::TextureId texture) {
    // Each id is listed once, however often it changes between frames. Draw empties the list only
    // at its end, so a call that returns early for an empty viewport leaves the changes for the
    // next frame that is drawn.
    if (texture != engine::kNoTexture &&
        std::find(changedTextures_.begin(), changedTextures_.end(), texture) == changedTextures_.end())
        changedTextures_.push_back(texture);
}

void GlesRenderer::Draw(const engine::RenderFrame& frame) {
    const glm::ivec2 drawable = window_.DrawableSize();
    const engine::Viewport viewport = FitViewport(frame.camera.viewport, drawable);
    stats_ = {};
    lastViewport_ = {};
    if (viewport.Empty()) {
        return;
    }
    // A warm-up piece leaves a pixel that only a whole frame clears.
    const bool warmingUp = !warmUp_.empty();
    if (warmingUp) DrawWarmUpPiece(drawable);
    // FindDamage stands first in the condition so that it runs even while warming up: it must
    // record this frame's damage in the history, or later frames would add up the wrong slots.
    const bool partial = FindDamage(frame, viewport, drawable) && !warmingUp;
    if (partial) {
        passes_ = grid_.CoverWith(kPasses);
        damage_.KeepTouching(frame, viewport, grid_, kept_);
        batcher_.Build(kept_);
    } else {
        batcher_.Build(frame);
    }
    meshPass_.Upload(batcher_);
    quadPass_.Upload(batcher_);
    last_.camera = frame.camera;
    last_.camera.viewport = viewport;
    last_.light = frame.light;
    last_.clearColour = frame.clearColour;
    last_.barColour = frame.barColour;
    lastViewport_ = viewport;
    // With no damaged tile the back buffer already holds this picture, so nothing is drawn, yet
    // the bookkeeping below still runs.
    const int calls = partial && !grid_.Any() ? 0 : DrawUploaded(drawable, partial);
    drawnBeforeSwap_ = window_.SwapCount();
    stats_ = batcher_.Stats();
    // The calls actually made, so a test comparing them with the batcher's
    // count would catch a pass that draws more than it should.
    stats_.drawCalls = calls;
    // Widened before multiplying; a whole 1080 x 1920 viewport counts 2,073,600 pixels.
    stats_.redrawnPixels = partial ? grid_.Pixels() : static_cast<std::int64_t>(viewport.width) * viewport.height;
    // Marked after the drawing, which would otherwise paint over the mark.
    if (stampUsable_) stamp_.Mark(frame.barColour);
    // Replaced only now, since FindDamage compares the new frame with the previous one. The
    // texture changes are cleared along with it because they count from the frame in shown_.
    shown_.CopyFrom(frame);
    shownKnown_ = true;
    shownDrawable_ = drawable;
    changedTextures_.clear();
}

bool GlesRenderer::FindDamage(const engine::RenderFrame& frame, const engine::Viewport& viewport,
                              glm::ivec2 drawable) {
    ++drawn_;
    // The slot is reused after four frames. It is filled before any early return below, so the
    // history has no gap even when this frame is drawn whole.
    engine::DamageGrid& own = history_[drawn_ % kHistory];
    own.Reset(drawable);
    const bool comparable = shownKnown_ && drawable == shownDrawable_ &&
                            damage_.Mark(shown_, frame, changedTextures_, viewport, own);
    // With nothing to compare with, or after a resize, all tiles count as changed. A later frame
    // whose back buffer is older than this one adds this slot and is therefore drawn whole too.
    if (!comparable) own.MarkAll();
    if ((!stampUsable_ && !keepsContents_) || samples_ > 0 || own.All()) return false;
    // The back buffer holds the frame drawn `age` frames ago: it has not seen
    // the changes of the frames since.
    const int age = keepsContents_ ? 1 : stamp_.Age();
    if (age < 1 || static_cast<std::size_t>(age) > kHistory) return false;
    grid_ = own;
    // Example: at drawn_ 10 with age 3 the buffer holds frame 7, so slot 2 (this frame) is joined
    // by slots 1 and 0 (frames 9 and 8). Age 4 also takes slot 3, the last one the history has.
    for (std::size_t back = 1; back < static_cast<std::size_t>(age); ++back) {
        grid_.Add(history_[(drawn_ - back) % kHistory]);
    }
    return !grid_.All();
}

void GlesRenderer::StartWarmUp() {
    // Added to the stores directly, as the probe textures are: warm-up pieces are never compared
    // for damage, so they need no mesh box and no note of a texture change.
    if (warmUpMesh_ == engine::kNoMesh) warmUpMesh_ = meshes_.Add(engine::Primitives::Box(glm::vec3(1.0f)));
    std::vector<engine::TextureId> textures{engine::kNoTexture};
    std::string error;
    // Each probe mipmapped, as pictures are; labels and the capture are one
    // level, so a one-level probe of each pixel format too.
    for (const engine::Image& image : GlWarmUp::ProbeImages()) {
        textures.push_back(textures_.Add(image, GlTextureStore::Sampling::Mipmapped, error));
        if (image.Width() == 3 && image.Height() == 3)
            textures.push_back(textures_.Add(image, GlTextureStore::Sampling::Unscaled, error));
    }
    // No texture, eight mipmapped probes and two one-level ones make 11 ids, hence 27 pieces and
    // as many frames until the warm-up is over.
    warmUp_ = GlWarmUp::Pieces(warmUpMesh_, textures);
    // Reversed so that taking from the back follows the order of Pieces without moving the rest.
    std::reverse(warmUp_.begin(), warmUp_.end());
}

void GlesRenderer::DrawWarmUpPiece(glm::ivec2 drawable) {
    // Needs a non-empty warmUp_, which Draw checks. The reference points into the vector, so the
    // piece is removed only after its last use.
    const engine::RenderFrame& piece = warmUp_.back();
    batcher_.Build(piece);
    meshPass_.Upload(batcher_);
    quadPass_.Upload(batcher_);
    last_.camera = piece.camera;
    last_.light = piece.light;
    // One pixel at the top left, which the frame drawn next clears.
    lastViewport_ = {0, 0, 1, 1};
    // In any larger window this viewport counts as letterboxed, so DrawUploaded clears the whole
    // window to the bar colour as well. That is another reason why the frame after a piece cannot
    // be a partial one.
    last_.camera.viewport = lastViewport_;
    DrawUploaded(drawable);
    warmUp_.pop_back();
}

int GlesRenderer::DrawUploaded(glm::ivec2 drawable, bool damagedOnly) {
    const engine::Viewport& viewport = lastViewport_;
    // GL counts rows from the bottom, the viewport from the top.
    const int bottom = drawable.y - (viewport.y + viewport.height);
    const bool letterboxed =
        viewport.x > 0 || viewport.y > 0 || viewport.width < drawable.x || viewport.height < drawable.y;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the scissor and the write masks, so all are reset before anything is cleared.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const glm::vec4& clear = last_.clearColour;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClearDepthf(1.0f);
    // The bars are left as the back buffer has them, and the multisampled target is not involved,
    // as FindDamage allows partial frames only without samples.
    if (damagedOnly) {
        glViewport(viewport.x, bottom, viewport.width, viewport.height);
        return DrawDamage({viewport.x, bottom, viewport.x + viewport.width, bottom + viewport.height});
    }
    if (letterboxed) {
        // The bars are painted by clearing the whole window with the scissor off; the viewport's
        // part is cleared again below, under the scissor. This precedes binding the target, so the
        // bars land in the window itself.
        glViewport(0, 0, drawable.x, drawable.y);
        glClearColor(last_.barColour.r, last_.barColour.g, last_.barColour.b, last_.barColour.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
    }
    const bool multisampled = target_.Prepare(drawable, samples_);
    if (multisampled) {
        target_.Bind();
    }
    glViewport(viewport.x, bottom, viewport.width, viewport.height);
    if (letterboxed) {
        glScissor(viewport.x, bottom, viewport.width, viewport.height);
        glEnable(GL_SCISSOR_TEST);
    }
    // A frame of canvas alone (a loading screen, a bare frame) tests no depth.
    const bool depthTested = !batcher_.MeshBatches().empty() || !batcher_.ShadowBatches().empty() ||
                             !batcher_.SpriteBatches().empty();
    glClear(depthTested ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
    int calls = DrawScene();
    // The resolve comes between scene and canvas, so the canvas is drawn straight over the
    // finished 3D picture and is not multisampled.
    if (multisampled) {
        target_.ResolveIntoWindow(viewport.x, bottom, viewport.width, viewport.height);
        glViewport(viewport.x, bottom, viewport.width, viewport.height);
    }
    calls += DrawCanvas();
    glDisable(GL_SCISSOR_TEST);
    return calls;
}

int GlesRenderer::DrawScene() {
    // The board's camera is a mirror image of a right-handed one, which turns
    // counter-clockwise front faces clockwise on screen.
    const float handedness = glm::determinant(glm::mat3(last_.camera.projection * last_.camera.view));
    // An ordinary right-handed view with a GL projection has a negative determinant, since the
    // projection flips z, and keeps counter-clockwise fronts. A mirrored camera makes it positive;
    // without the switch, culling would remove the faces towards the viewer.
    glFrontFace(handedness < 0.0f ? GL_CCW : GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    int calls = meshPass_.Draw(last_, batcher_, meshes_, false);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: 0.5 over 1.0 gives 0.5 +
    // 1.0 x 0.5 = 1.0, where GL_SRC_ALPHA for both would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still tested against the opaque depth but do not write their own, so they
    // cannot cut holes in each other. The mask stays off when this method ends; DrawCanvas turns
    // it on again.
    glDepthMask(GL_FALSE);
    // Shadows lie on the ground they darken; the offset wins the depth tie.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    calls += quadPass_.DrawShadows(last_, batcher_);
    glDisable(GL_POLYGON_OFFSET_FILL);

    glEnable(GL_CULL_FACE);
    calls += meshPass_.Draw(last_, batcher_, meshes_, true);
    // Sprites are drawn without culling, so they show whichever way they are wound.
    glDisable(GL_CULL_FACE);
    calls += quadPass_.DrawSprites(last_, batcher_, textures_);
    return calls;
}

int GlesRenderer::DrawCanvas() {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const int calls = quadPass_.DrawCanvas(lastViewport_.Size(), batcher_, textures_);
    // Needed by the next rectangle in DrawDamage: with the depth mask off, its glClear would leave
    // the old depth in place.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

int GlesRenderer::DrawDamage(const engine::PixelRect& inside) {
    // Each rectangle is cleared and drawn on its own, and the rasteriser
    // does not even look at the tiles around it.
    glEnable(GL_SCISSOR_TEST);
    int calls = 0;
    // The viewport stays whole and only the scissor moves, so geometry lands on the same pixels as
    // in a full frame. All batches run once per rectangle: 5 calls over 3 rectangles count as 15.
    for (const engine::PixelRect& rect : passes_) {
        const engine::PixelRect part{std::max(rect.x0, inside.x0), std::max(rect.y0, inside.y0),
                                     std::min(rect.x1, inside.x1), std::min(rect.y1, inside.y1)};
        // A rectangle wholly in the bars leaves nothing after the cut, and a negative size would
        // be a GL error.
        if (part.Empty()) continue;
        glScissor(part.x0, part.y0, part.Width(), part.Height());
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        calls += DrawScene();
        calls += DrawCanvas();
    }
    glDisable(GL_SCISSOR_TEST);
    return calls;
}

std::optional<glm::ivec2> GlesRenderer::DrawnCorner(int x, int bottom, int width, int height) {
    engine::Viewport size = lastViewport_;
    // The rectangle is given relative to the viewport, so it is checked against the size alone.
    size.x = size.y = 0;
    const std::string problem = size.ReadRectProblem(x, bottom, width, height);
    if (!problem.empty()) {
        engine::Log::Error("Cannot read back pixels: " + problem);
        return std::nullopt;
    }
    const glm::ivec2 drawable = window_.DrawableSize();
    const int viewportBottom = drawable.y - (lastViewport_.y + lastViewport_.height);
    // Example: in a window 1920 high, a viewport at y 100 with height 1700 has its bottom at row
    // 120, so bottom 5 is read from row 125. Neither coordinate is negative, so only a rectangle
    // starting at (0, 0) can cover the mark.
    const glm::ivec2 corner(lastViewport_.x + x, viewportBottom + bottom);
    // The frame's mark hides the true bottom-left pixel.
    const bool overMark = stampUsable_ && corner == glm::ivec2(0);
    if (drawnBeforeSwap_ != window_.SwapCount() || overMark) {
        // What was uploaded may be only the part redrawn: the frame goes
        // again whole, and the back buffer then holds it.
        batcher_.Build(shown_);
        meshPass_.Upload(batcher_);
        quadPass_.Upload(batcher_);
        // Camera, colours and viewport are still those of the last frame in last_ and
        // lastViewport_, so only the batches had to be built again.
        DrawUploaded(drawable);
        // Further reads before the next swap find the picture in place and skip the redraw.
        drawnBeforeSwap_ = window_.SwapCount();
        remarkAfterRead_ = stampUsable_;
    }
    return corner;
}

engine::Image GlesRenderer::ReadPixels(int x, int bottom, int width, int height) {
    const std::optional<glm::ivec2> corner = DrawnCorner(x, bottom, width, height);
    engine::Image image = corner ? ReadWindow(corner->x, corner->y, width, height) : engine::Image();
    // Must follow the read, or the mark would be among the pixels returned. After a refused
    // rectangle it does nothing, as no redraw took place.
    RemarkAfterRead();
    return image;
}

engine::Image GlesRenderer::ReadPixelsRgba(int x, int bottom, int width, int height) {
    const std::optional<glm::ivec2> corner = DrawnCorner(x, bottom, width, height);
    if (!corner) {
        return {};
    }
    engine::Image image(width, height, engine::PixelFormat::Rgba8);
    // Read straight into the image without turning the rows round: unlike in ReadPixels, the
    // pixels begin with the bottom row.
    ReadInto(image.Pixels().data(), corner->x, corner->y, width, height);
    RemarkAfterRead();
    return image;
}

void GlesRenderer::RemarkAfterRead() {
    if (remarkAfterRead_) stamp_.Remark();
    remarkAfterRead_ = false;
}

void GlesRenderer::ReadInto(std::uint8_t* pixels, int x, int bottom, int width, int height) {
    // The caller provides width x height x 4 bytes. Framebuffer 0 is bound for reading because the
    // multisampled target may have been in use.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

engine::Image GlesRenderer::ReadWindow(int x, int bottom, int width, int height) {
    // A member, so repeated captures of one size reuse the memory; 1080 x 1920 takes 8,294,400
    // bytes.
    readBuffer_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    ReadInto(readBuffer_.data(), x, bottom, width, height);
    engine::Image image(width, height, engine::PixelFormat::Rgb8);
    for (int row = 0; row < height && width > 0; ++row) {
        // GL delivers the bottom row first and the image wants the top one first, so row 0 comes
        // from the last row read.
        const std::uint8_t* source = readBuffer_.data() + static_cast<std::size_t>(height - 1 - row) * width * 4;
        std::uint8_t* target = image.Row(row);
        // Whole pixels are copied, each alpha overwritten by the next pixel:
        // one load and one store per pixel, where byte by byte took three.
        for (int column = 0; column + 1 < width; ++column) {
            std::memcpy(target, source, 4);
            source += 4;
            target += 3;
        }
        // The last pixel copies three bytes only, as a fourth would run past the row. With width 3
        // the writes cover bytes 0-3, 3-6 and 6-8 of 9.
        std::memcpy(target, source, 3);
    }
    return image;
}

void GlesRenderer::Finish() const {
    glFinish();
}
