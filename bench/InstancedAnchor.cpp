// InstancedAnchor: one program, one cube, one instance buffer streamed each frame, one draw.
#include "InstancedAnchor.h"

#include <cstdint>
#include <cstring>

#include "ReferenceScene.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/Screenshot.h"
#include "platform/render.h"

namespace vel::bench {

namespace {

// Open builds the program, the cube and the vertex layout once; Frame then streams the matrices
// and draws, and SavePng reads back the target that Frame filled. Each of these, and the
// destructor, makes the anchor's own context current first, since OpenGL calls go to whichever
// context is current on the thread. Failures come back as false with the reason in the caller's
// string. The size check matters because the matrices are uploaded as raw memory and read at fixed
// 16-byte column steps, so padding would shift every column.
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "instance data is the matrices as they lie");

// Per vertex a position and a normal; per instance the model matrix (its four columns).
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = mat3(model) * aNormal;
  gl_Position = uViewProj * world;
}
)";

// Ambient plus diffuse from a point light and a little rim light, per pixel.
constexpr const char* kFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
uniform vec3 uCameraPos;
uniform vec3 uLightPos;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 l = normalize(uLightPos - vWorldPos);
  vec3 v = normalize(uCameraPos - vWorldPos);
  float diffuse = max(dot(n, l), 0.0);
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.35;
  fragColor = vec4(uColor.rgb * (vec3(0.12, 0.12, 0.16) + diffuse + rim), uColor.a);
}
)";

// Leaves `error` untouched on success. The log buffer starts zeroed, so it is a valid string even
// if the driver writes nothing; longer logs are cut at 1023 characters.
bool Compile(GLuint shader, const char* source, std::string& error) {
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string("anchor: shader does not compile: ") + log;
  return false;
}

}  // namespace

// The body runs before the members are destroyed, so context_ still exists here. A zero program_
// means Open never got as far as making buffers. After a failed link the other names are still 0,
// which the glDelete calls ignore.
InstancedAnchor::~InstancedAnchor() {
  if (!program_ || !context_.MakeCurrent()) return;
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
  glDeleteBuffers(1, &instances_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

bool InstancedAnchor::Open(std::string& error) {
  if (!context_.Create(gl::Profile::Core33, error)) return false;
  GLuint vs = glCreateShader(GL_VERTEX_SHADER), fs = glCreateShader(GL_FRAGMENT_SHADER);
  // The && stops at the first failure, so `error` names the shader that broke first.
  bool compiled = Compile(vs, kVertex, error) && Compile(fs, kFragment, error);
  if (compiled) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
  }
  // An attached shader is only marked for deletion and lives until the program goes; after a
  // failed compile both are freed at once.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!compiled) return false;
  GLint linked = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    error = "anchor: the shader program does not link";
    return false;
  }
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  uCameraPos_ = glGetUniformLocation(program_, "uCameraPos");
  uLightPos_ = glGetUniformLocation(program_, "uLightPos");
  uColor_ = glGetUniformLocation(program_, "uColor");

  auto cube = Mesh::MakeCube();
  std::vector<float> vertexData;
  // Interleaves six floats per vertex, so the stride is 24 bytes and the normal starts at byte 12.
  for (size_t i = 0; i < cube->vertices.size(); ++i) {
    const Vector3 &p = cube->vertices[i], &n = cube->normals[i];
    vertexData.insert(vertexData.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  indexCount_ = static_cast<int>(cube->triangles.size());
  glGenVertexArrays(1, &vao_);
  // Bound before the buffers because the vertex array records the attribute pointers and the index
  // buffer, which lets Frame restore them all with one bind.
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexData.size() * sizeof(float)),
               vertexData.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glGenBuffers(1, &indices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  // Four bytes per index, matching GL_UNSIGNED_INT in the draw call.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube->triangles.size() * 4),
               cube->triangles.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // A matrix attribute takes four locations: column c goes to location 4 + c at byte 16 * c, so
  // column 2 is location 6 at byte 32.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(4 + c);
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                          reinterpret_cast<const void*>(c * 4 * sizeof(float)));
    // Advances once per instance; with the default of 0 each vertex would fetch a different
    // matrix.
    glVertexAttribDivisor(4 + c, 1);
  }
  glBindVertexArray(0);
  error = gl::TakeError();
  return error.empty();
}

bool InstancedAnchor::Frame(int width, int height, const std::vector<Matrix4x4>& models,
                            const Matrix4x4& viewProj, Vector3 cameraPos, Vector3 lightPos,
                            Color color, std::string& error) {
  if (!program_ || !context_.MakeCurrent()) {
    error = "anchor: the context is not open";
    return false;
  }
  if (!target_.Resize(width, height)) {
    error = "anchor: cannot make the target";
    return false;
  }
  target_.Bind();
  // The viewport belongs to the context, not to the framebuffer, so it has to follow the requested
  // size.
  glViewport(0, 0, width, height);
  glClearColor(kReferenceClear.r, kReferenceClear.g, kReferenceClear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the engine's meshes wind clockwise seen from outside
  glUseProgram(program_);
  // No transpose: m[0] is sent as the first column, the same layout the instance attributes use.
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj.m[0][0]);
  glUniform3f(uCameraPos_, cameraPos.x, cameraPos.y, cameraPos.z);
  glUniform3f(uLightPos_, lightPos.x, lightPos.y, lightPos.z);
  glUniform4f(uColor_, color.r, color.g, color.b, color.a);
  glBindVertexArray(vao_);
  // Fresh storage each frame (orphaning), then the data, as a streaming program would.
  auto bytes = static_cast<GLsizeiptr>(models.size() * sizeof(Matrix4x4));
  // The vertex array does not record this binding, so it is set again before the upload.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, models.data());
  // The null pointer is offset 0 in the bound index buffer. With no models the instance count is 0
  // and the target keeps just the clear colour.
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(models.size()));
  glFinish();
  return true;
}

bool InstancedAnchor::SavePng(const std::string& path, std::string& error) {
  // A width of 0 is taken to mean that no Frame has sized the target yet.
  if (!context_.MakeCurrent() || target_.Width() == 0) {
    error = "anchor: nothing drawn yet";
    return false;
  }
  target_.Bind();
  std::vector<std::uint8_t> rgba;
  Screenshot::Read({0, 0, target_.Width(), target_.Height()}, rgba);
  return Screenshot::WritePng(path, target_.Width(), target_.Height(), rgba, error);
}

}  // namespace vel::bench
