// VertexLayout: the attribute pointers of one vertex buffer.
#include "engine/render/gl/VertexLayout.h"

namespace vel {

// Each attribute gets its pointer in bytes: stride and offsets are multiplied by the float size,
// so a stride of 10 and an offset of 4 become 40 and 16, while `byteOffset` is added as it is.
void VertexLayout::Apply(size_t byteOffset) const {
  const auto stride = static_cast<GLsizei>(stride_ * sizeof(float));
  for (int i = 0; i < count_; ++i) {
    const VertexAttribute& a = attributes_[static_cast<size_t>(i)];
    glEnableVertexAttribArray(a.index);
    glVertexAttribPointer(
        a.index, a.count, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(byteOffset + static_cast<size_t>(a.offset) * sizeof(float)));
    glVertexAttribDivisor(a.index, divisor_);
  }
}

}  // namespace vel
