#include "engine/Nodes.h"
#include "engine/Render.h"

namespace engine {

void GLDrawNode::draw(const AffineTransform& nodeToWorld) {
    Renderer& renderer = Renderer::instance();
    if (!renderer.isReady()) return;
    // The node's own GL calls must land after everything batched before it.
    renderer.flush();
    DrawContext context;
    const std::array<float, 16> mvp = multiplyMatrix(renderer.getProjection(), affineToMatrix(nodeToWorld));
    for (size_t i = 0; i < 16; ++i) context.mvp[i] = mvp[i];
    context.nodeToWorld = nodeToWorld;
    context.opacity = float(getOpacity()) / 255.0f;
    drawGL(context);
}

} // namespace engine
