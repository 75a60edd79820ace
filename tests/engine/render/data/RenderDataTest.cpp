// What is drawn, as data: materials in scene files, built-in shapes, own materials, particles and
// lines. No OpenGL here: these run wherever the engine core runs.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/TemplateLoader.h"
#include "platform/log.h"
#include "platform/render.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Checks what the renderer will be given, without drawing: JSON content becomes node trees and is
// written back, built-in meshes are walked triangle by triangle, and particles, lines and glyph
// sizes are compared with values worked out by hand. The fixture gives each of its tests a fresh
// Engine. Emitters are set up first, then simulated time is run through that engine, and their
// state is read afterwards. The glyph size test stands outside the fixture because it needs no
// engine.
class RenderDataTest : public ::testing::Test {
 protected:
  Engine engine{TestOptions(), nullptr, nullptr};
};

// Callers take a null root as failure and the error as its reason. The error is overwritten on
// each call, so one string can serve several builds in a row.
std::unique_ptr<Node> Build(const char* json, std::string& error) {
  TemplateResult r = TemplateLoader::BuildNode(Json::parse(json), "test");
  error = r.error;
  return std::move(r.root);
}

TEST_F(RenderDataTest, MaterialsReadFromContentByPropertyKindAndWriteBack) {
  std::string error;
  auto root = Build(R"({"name": "Sun", "components": [{"type": "MeshRenderer", "mesh": "Sphere",
      "material": {"shader": "Glow", "blend": "Additive", "queue": 3100, "_TintColor": "FFAA0080",
                   "_Alpha": 0.5, "_MainTex": "Sprites/Glow", "_Wave": [1, 2, 3, 4]}}]})",
                    error);
  ASSERT_TRUE(root) << error;
  auto* r = root->GetComponent<MeshRenderer>();
  ASSERT_TRUE(r && r->sharedMaterial);
  const Material& m = *r->sharedMaterial;
  EXPECT_EQ(m.shader, "Glow");
  EXPECT_EQ(m.blend, BlendMode::Additive);
  EXPECT_EQ(m.Queue(), 3100);
  // The hex colour reads as red, green, blue, alpha: FFAA0080 gives green AA, 170 / 255 = 0.667,
  // and alpha 80, 128 / 255 = 0.502.
  EXPECT_NEAR(m.GetColor("_TintColor").g, 0xAA / 255.0f, 1e-6);
  EXPECT_NEAR(m.GetColor("_TintColor").a, 0x80 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.5f);
  EXPECT_EQ(m.GetTexture("_MainTex"), "Sprites/Glow");
  EXPECT_EQ(m.GetVector("_Wave"), (Vector4{1, 2, 3, 4}));
  EXPECT_EQ(m.GetColor("_Color"), Color::White()) << "a missing colour reads white";
  EXPECT_FLOAT_EQ(m.GetFloat("_RefractionFactor", 0.05f), 0.05f);

  // What a dump writes reads back to the same material.
  Json written = FieldCodec<std::shared_ptr<Material>>::Write(r->sharedMaterial);
  std::string json = R"({"name": "Copy", "components": [{"type": "MeshRenderer", "material": )" +
                     written.dump() + "}]}";
  auto copy = Build(json.c_str(), error);
  ASSERT_TRUE(copy) << error;
  // Comparing the two JSON values covers whatever the codec writes, with no list of properties to
  // keep up to date here.
  Json again = FieldCodec<std::shared_ptr<Material>>::Write(
      copy->GetComponent<MeshRenderer>()->sharedMaterial);
  EXPECT_EQ(again, written);
}

TEST_F(RenderDataTest, ATexturePathSetAgainReusesItsStorage) {
  Material m("Unlit");
  // At 36 characters the path is too long for the short-string buffer of the usual standard
  // libraries, so its text lives on the heap and the pointer taken below shows whether that block
  // is reused. The next path has the same length and so fits the same block.
  m.SetTexture("_MainTex", "Video/Trailer/frame_0000_of_the_clip");
  const char* storage = m.GetTexture("_MainTex").data();
  std::uint64_t version = m.Version();
  const std::string next = "Video/Trailer/frame_0001_of_the_clip";
  m.SetTexture("_MainTex", next);
  EXPECT_EQ(m.GetTexture("_MainTex"), next);
  EXPECT_EQ(m.GetTexture("_MainTex").data(), storage) << "a frame after another allocates nothing";
  EXPECT_GT(m.Version(), version) << "the renderer must still see the change";
  // A new property's path may be another property's texture, which adding the property moves (a
  // short path lives inside its property).
  m.SetTexture("_DotTex", "Builtin/Dot");
  // The argument refers to text held by the very material being added to, so SetTexture must not
  // read it after its properties have moved. Several additions in a row give the storage occasion
  // to grow.
  for (int i = 0; i < 8; ++i) m.SetTexture("_Tex" + std::to_string(i), m.GetTexture("_DotTex"));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m.GetTexture("_Tex" + std::to_string(i)), "Builtin/Dot");
}

TEST_F(RenderDataTest, BadMaterialContentNamesTheProperty) {
  // Each pair is a material value and the words its error must contain. The last value is not an
  // object at all, so there is no property to name.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"blend": "Glowing"})", "blend"}, {R"({"_Color": "not a colour"})", "_Color"},
      {R"({"_Alpha": true})", "_Alpha"},    {R"({"shader": 3})", "shader"},
      {R"("Lit")", "material object"},
  };
  for (auto& [material, expected] : cases) {
    std::string json =
        std::string(R"({"name": "N", "components": [{"type": "MeshRenderer", "material": )") +
        material + "}]}";
    std::string error;
    auto root = Build(json.c_str(), error);
    EXPECT_FALSE(root) << material;
    EXPECT_NE(error.find(expected), std::string::npos) << material << " -> " << error;
  }
}

TEST_F(RenderDataTest, BuiltInShapesFaceOutwardWithIndicesInRange) {
  for (const char* shape : {"Sphere", "Icosphere", "Quad", "Cube"}) {
    auto m = Mesh::Builtin(shape);
    ASSERT_TRUE(m) << shape;
    ASSERT_FALSE(m->triangles.empty());
    ASSERT_EQ(m->triangles.size() % 3, 0u);
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
      // Checked before the vertices are read below; the assertion ends the test rather than let a
      // bad index read past the array.
      for (size_t k = 0; k < 3; ++k) ASSERT_LT(m->triangles[t + k], m->vertices.size()) << shape;
      Vector3 a = m->vertices[m->triangles[t]], b = m->vertices[m->triangles[t + 1]],
              c = m->vertices[m->triangles[t + 2]];
      Vector3 n = Vector3::Cross(b - a, c - a);
      // Clockwise seen from the front: the front of a closed shape is its outside; the quad's
      // front faces -z, towards a camera in front of it.
      Vector3 out = std::string(shape) == "Quad" ? Vector3::Back() : (a + b + c);
      EXPECT_GT(Vector3::Dot(n, out), 0) << shape << " triangle " << t / 3;
    }
    EXPECT_NEAR(m->GetBounds().extents.x, 0.5f, 1e-4) << shape;
  }
  // An icosahedron's 20 faces, each split into four.
  EXPECT_EQ(Mesh::Builtin("Icosphere")->TriangleCount(), 80);
  EXPECT_FALSE(Mesh::Builtin("Teapot"));
}

TEST_F(RenderDataTest, OwnMaterialCopiesOnceAndCopiesOfRenderersMakeTheirOwn) {
  Node* a = Node::Create("A");
  auto* r = a->AddComponent<MeshRenderer>();
  auto shared = std::make_shared<Material>("Lit");
  shared->SetMainColor({1, 0, 0, 1});
  r->sharedMaterial = shared;

  // This call swaps the renderer's sharedMaterial for a copy, which is why the shared one must
  // still be red afterwards.
  r->OwnMaterial().SetMainColor({0, 1, 0, 1});
  EXPECT_EQ(shared->color(), (Color{1, 0, 0, 1})) << "the shared material is left alone";
  Material* own = r->sharedMaterial.get();
  r->OwnMaterial().SetFloat("_Alpha", 0.5f);
  EXPECT_EQ(r->sharedMaterial.get(), own) << "the own material is made once";

  Node* b = Instantiate(*a);
  auto* rb = b->GetComponent<MeshRenderer>();
  EXPECT_EQ(rb->sharedMaterial.get(), own) << "a copy draws with the same material...";
  // Owning a material must not be copied along with the pointer: if rb took this one for its own,
  // its blue would also replace the green of r.
  rb->OwnMaterial().SetMainColor({0, 0, 1, 1});
  EXPECT_EQ(r->sharedMaterial->color(), (Color{0, 1, 0, 1})) << "...until it asks for its own";
}

TEST_F(RenderDataTest, UnknownMeshNameLogsOnceAndDrawsNothing) {
  LogCapture log;
  Node* n = Node::Create("Rock");
  auto* r = n->AddComponent<MeshRenderer>();
  r->meshName = "Boulder";
  EXPECT_EQ(r->DrawnMesh(), nullptr);
  // Asked a second time on purpose: the failed lookup must be remembered, or a renderer asking
  // again and again would fill the log.
  EXPECT_EQ(r->DrawnMesh(), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no mesh named 'Boulder' on 'Rock'"));
}

// With 50 particles a second living one second each, the emitter settles at about 50 alive. Tests
// adjust the fields after this returns, before the engine next advances.
ParticleSystem* MakeEmitter(const char* name) {
  Node* n = Node::Create(name);
  auto* ps = n->AddComponent<ParticleSystem>();
  ps->emissionRate = 50;
  ps->startLifetime = 1;
  ps->startSpeed = 2;
  return ps;
}

TEST_F(RenderDataTest, ParticlesEmitAtTheirRateLiveTheirLifetimeAndRespectTheCap) {
  ParticleSystem* ps = MakeEmitter("Fire");
  engine.Advance(0.5);
  EXPECT_NEAR(ps->ParticleCount(), 25, 1);
  // 1.5 seconds in, about 75 have been emitted and the first 25 have outlived their second,
  // leaving 50.
  engine.Advance(1.0);
  // Steady state: a second's worth of particles, the oldest dying as new ones come.
  EXPECT_NEAR(ps->ParticleCount(), 50, 2);
  for (const auto& p : ps->Particles()) {
    EXPECT_LT(p.age, p.lifetime);
    EXPECT_NEAR(p.velocity.Magnitude(), 2.0f, 1e-4);
  }
  ps->maxParticles = 10;
  // The live particles already exceed the new cap, so they are cleared first; a second at this
  // rate would then bring 50, and the cap holds it at 10.
  ps->Clear();
  engine.Advance(1.0);
  EXPECT_EQ(ps->ParticleCount(), 10);

  ps->Stop();
  // Slightly longer than the lifetime, so even a particle born just before the stop has died.
  engine.Advance(1.1);
  EXPECT_EQ(ps->ParticleCount(), 0) << "stopped: the live ones play out, no new ones";
}

// Gravity pulls along the world's -y whatever the emitter's node is turned and scaled to, its
// particles being kept in the node's space.
TEST_F(RenderDataTest, GravityFallsAlongTheWorldsDownOnATurnedScaledNode) {
  ParticleSystem* ps = MakeEmitter("Rain");
  ps->emissionRate = 0;
  ps->gravity = 9.8f;
  ps->startLifetime = 10;
  Node* n = ps->GetNode();
  n->SetLocalRotation(Quaternion::Euler(30, 45, 60));
  n->SetLocalScale({2, 0.5f, 3});
  n->SetLocalPosition({4, 5, 6});
  // The frame runs before the particle exists, so the half second simulated below is all the
  // falling it does: 9.8 x 0.5 = 4.9.
  engine.RunFrames(1);
  ps->AddParticle({});
  ps->Simulate(0.5f);
  ASSERT_EQ(ps->ParticleCount(), 1);
  // The velocity is kept in the node's space, so it is taken back through the node's rotation and
  // scale before being compared with the world's down.
  Vector3 v = n->LocalToWorld().MultiplyVector(ps->Particles()[0].velocity);
  EXPECT_NEAR(v.x, 0, 1e-4);
  EXPECT_NEAR(v.y, -4.9f, 1e-4);
  EXPECT_NEAR(v.z, 0, 1e-4);
}

TEST_F(RenderDataTest, ParticlesRepeatWithTheirSeedAndLeaveTheGameRandomAlone) {
  Random::InitState(42);
  float before = Random::Value();
  // Seeded again so that the next draw must repeat the one above, unless the emitters have taken
  // numbers from the same source in between.
  Random::InitState(42);
  ParticleSystem* a = MakeEmitter("A");
  ParticleSystem* b = MakeEmitter("B");
  engine.Advance(0.5);
  EXPECT_FLOAT_EQ(Random::Value(), before) << "particles draw from their own source";
  ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
  for (int i = 0; i < a->ParticleCount(); ++i)
    EXPECT_EQ(a->Particles()[static_cast<size_t>(i)].position,
              b->Particles()[static_cast<size_t>(i)].position);
}

TEST_F(RenderDataTest, AOneShotBurstAndAPausedEmitter) {
  ParticleSystem* ps = MakeEmitter("Pop");
  ps->looping = false;
  ps->duration = 0.2f;
  ps->burstCount = 30;
  ps->emissionRate = 0;
  engine.RunFrames(1);
  EXPECT_EQ(ps->ParticleCount(), 30);
  EXPECT_TRUE(ps->IsPlaying());
  engine.Advance(0.3);
  EXPECT_FALSE(ps->IsPlaying()) << "a one-shot ends after its duration";
  // At about 0.3 seconds the burst is well within its one-second lifetime, so the end of emission
  // must not remove it.
  EXPECT_EQ(ps->ParticleCount(), 30);
  ps->Pause();
  engine.Advance(1);
  EXPECT_EQ(ps->ParticleCount(), 0) << "not playing: pause has no hold on it";

  ParticleSystem* loop = MakeEmitter("Loop");
  engine.Advance(0.5);
  loop->Pause();
  int n = loop->ParticleCount();
  engine.Advance(5);
  EXPECT_EQ(loop->ParticleCount(), n) << "a paused emitter freezes";
  loop->Play();
  // Longer than a lifetime, so the particles held by the pause have died and the count is back at
  // its steady 50.
  engine.Advance(1.5);
  EXPECT_NEAR(loop->ParticleCount(), 50, 2);
}

TEST_F(RenderDataTest, ColourOverLifeFollowsTheKeysTimesTheStartColour) {
  ParticleSystem* ps = MakeEmitter("Glow");
  ps->startColor = {1, 1, 1, 0.5f};
  ps->colorOverLifetime = {{0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1.0f, {0, 0, 1, 0}}};
  // Halfway between two keys the colours mix evenly: at 0.75 green and blue are 0.5 each, and
  // alpha is 0.5 from the keys times 0.5 from the start colour, 0.25. Past the last key, as at 2,
  // the last colour holds.
  const std::pair<float, Color> cases[] = {{0.0f, {1, 0, 0, 0.5f}}, {0.25f, {0.5f, 0.5f, 0, 0.5f}},
                                           {0.5f, {0, 1, 0, 0.5f}}, {0.75f, {0, 0.5f, 0.5f, 0.25f}},
                                           {1.0f, {0, 0, 1, 0}},    {2.0f, {0, 0, 1, 0}}};
  for (auto& [t, want] : cases) {
    Color c = ps->ColorAt(t);
    EXPECT_NEAR(c.r, want.r, 1e-5) << t;
    EXPECT_NEAR(c.g, want.g, 1e-5) << t;
    EXPECT_NEAR(c.b, want.b, 1e-5) << t;
    EXPECT_NEAR(c.a, want.a, 1e-5) << t;
  }
}

TEST_F(RenderDataTest, LinePositionsOutsideTheCountAreRefused) {
  LogCapture log;
  Node* n = Node::Create("Orbit");
  auto* line = n->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(1, {1, 2, 3});
  line->SetPosition(3, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->PositionCount(), 3);
  EXPECT_EQ(line->GetPosition(1), (Vector3{1, 2, 3}));
  // Reading outside the range gives a zero vector and logs nothing: the two lines counted next
  // come from the two refused writes.
  EXPECT_EQ(line->GetPosition(7), Vector3{});
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("position 3 is outside the 3 positions"));
  line->SetPositionCount(-4);
  EXPECT_EQ(line->PositionCount(), 0);
}

}  // namespace
}  // namespace vel::test

namespace vel {
namespace {

TEST(TextMeshTest, GlyphSizesAreExactWhenSmallAndOnAFewStepsWhenLarge) {
  EXPECT_EQ(TextMesh::SharpPixelSize(12.4f), 12);
  EXPECT_EQ(TextMesh::SharpPixelSize(24), 24);
  std::set<float> sizes;
  float last = 0;
  // A quarter is exact in binary, so the sizes step without drift through 1505 values, which must
  // fall on fewer than 52 glyph sizes while each stays within 4.5% of what was asked.
  for (float px = 24; px <= 400; px += 0.25f) {
    float s = TextMesh::SharpPixelSize(px);
    EXPECT_NEAR(s / px, 1.0f, 0.045f) << px;
    EXPECT_GE(s, last) << "never smaller for a larger text";
    last = s;
    sizes.insert(s);
  }
  EXPECT_LT(sizes.size(), 52u) << "a text zooming from 24 to 400 px makes few glyph sizes";
}

}  // namespace
}  // namespace vel
