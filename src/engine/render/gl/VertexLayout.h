// How the floats of one vertex buffer feed a shader's attributes: each attribute's index, float
// count and offset, the buffer's stride, and whether the attributes step per vertex or per
// instance. One description per buffer, applied to the bound vertex array.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

#include "engine/render/gl/Gl.h"

namespace vel {

struct VertexAttribute {
  GLuint index;
  GLint count;  // floats
  int offset;   // floats from the start of the vertex
};

class VertexLayout {
 public:
  static constexpr int kMaxAttributes = 8;

  // `stride` in floats; `divisor` 0 steps per vertex, 1 per instance.
  constexpr VertexLayout(int stride, GLuint divisor, std::initializer_list<VertexAttribute> attrs)
      : stride_(stride), divisor_(divisor) {
    for (const VertexAttribute& a : attrs) attributes_.at(static_cast<size_t>(count_++)) = a;
  }

  // Enables the attributes of the bound vertex array and points them at the buffer bound to
  // GL_ARRAY_BUFFER, starting `byteOffset` bytes in.
  void Apply(size_t byteOffset = 0) const;

  constexpr int Stride() const { return stride_; }
  constexpr int AttributeCount() const { return count_; }
  constexpr const VertexAttribute& Attribute(int i) const {
    return attributes_[static_cast<size_t>(i)];
  }
  constexpr GLuint Divisor() const { return divisor_; }

 private:
  std::array<VertexAttribute, kMaxAttributes> attributes_{};
  int count_ = 0;
  int stride_;
  GLuint divisor_;
};

}  // namespace vel
