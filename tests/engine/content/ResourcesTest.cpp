// Resources: loading each kind by path, the cache and its release, refused and missing paths,
// background loads, generators, and views placed under the canvas.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/content/ResourceCache.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/threads.h"
#include "support/UiTestSupport.h"

namespace vel {
namespace {

using test::PopupProbe;
using test::UiWorld;

// The five loaded handles stay in locals, so the cache is not their sole holder until one is
// reset. The release counts further down depend on that: a handle dropped early would change how
// many assets the sweep lets go.
TEST(ResourcesTest, LoadsEveryKindByPathAndCachesUntilUnused) {
  UiWorld w;
  auto pic = Resources::LoadPicture("Sprites/Dot");
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 3);
  EXPECT_EQ(pic->height, 2);
  // Three wide, two high and four bytes a pixel makes 24 bytes. The size is asserted because the
  // checks below index as far as byte 23, which would be out of bounds on a shorter buffer.
  ASSERT_EQ(pic->pixels.size(), 3u * 2u * 4u);
  // Top row first: red, green, blue; then white, black, half-transparent grey.
  EXPECT_EQ((std::vector<int>{pic->pixels[0], pic->pixels[1], pic->pixels[2], pic->pixels[3]}),
            (std::vector<int>{255, 0, 0, 255}));
  // The offset is four times the pixel index plus the channel: pixel 2, channel 2 is byte 10, the
  // blue of the top right pixel.
  EXPECT_EQ(pic->pixels[4 * 2 + 2], 255) << "third pixel is blue";
  EXPECT_EQ(pic->pixels[4 * 5 + 3], 128) << "last pixel keeps its alpha";

  auto table = Resources::LoadText("JsonData/Rows");
  // Both the handle and its parsed form are asserted, since the next line dereferences the two of
  // them.
  ASSERT_TRUE(table && table->AsJson());
  EXPECT_EQ((*table->AsJson())["data"][1]["name"], "Planet_Mercury");
  auto note = Resources::LoadText("Texts/Note");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text, "a plain note\n");
  auto clip = Resources::LoadSound("Sounds/Click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->format, "wav");
  EXPECT_EQ(clip->Data().size(), 52u);
  auto view = Resources::LoadTemplate("Views/Test/Popup");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->Root().name, "Popup");
  // The template's own component links are already resolved before any copy is made.
  EXPECT_EQ(view->Root().GetComponent<PopupProbe>()->closeBtn->GetNode()->name, "CloseBtn");

  // Comparing the pointers compares addresses, so this passes only for the same object and not for
  // a fresh load with equal pixels.
  EXPECT_EQ(Resources::LoadPicture("Sprites/Dot"), pic) << "the second load is the cached one";
  EXPECT_EQ(Resources::LoadText("JsonData/Rows"), table);

  // Only what nothing else holds is released.
  auto& cache = ResourceCache::Of(*w.engine);
  // A baseline rather than a fixed number, so the test does not depend on how many entries the
  // loads above left in the cache.
  size_t before = cache.CachedCount();
  table.reset();
  note.reset();
  // The table and the note have lost their last outside holder, which makes two. The picture, the
  // clip and the view are still held by locals and have to survive the sweep.
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 2);
  EXPECT_EQ(cache.CachedCount(), before - 2);
  EXPECT_EQ(Resources::LoadPicture("Sprites/Dot"), pic);
  // The picture was loaded again just above, but its first handle is still alive, so a second
  // sweep finds nothing to release.
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
}

// Each bad path is checked three ways: the load gives null, the log names the reason, and Exists
// gives the answer that fits the cause.
TEST(ResourcesTest, MissingBrokenAndEscapingPathsAreLogLinesAndNull) {
  UiWorld w;
  struct Case {
    const char* path;
    AssetKind kind;
    // A fragment to look for in the log, so a case can leave out the parts of the line that do not
    // matter to it.
    const char* logged;
  };
  // The first two paths have no file, the next two have a file that cannot be used, and the rest
  // are refused for the form of the path itself: leaving the folder, absolute, an empty folder
  // name, empty, or with backslashes.
  const Case cases[] = {
      {"Views/Main/Nowhere", AssetKind::Template,
       "no template at 'Views/Main/Nowhere' (looked in " VELUNARA_TEST_ASSETS
       "/Views/Main/Nowhere.json)"},
      {"Sprites/Nowhere", AssetKind::Picture, "/Sprites/Nowhere.png, "},
      {"Sprites/NotAPicture", AssetKind::Picture,
       "cannot load picture 'Sprites/NotAPicture': not a readable PNG or JPEG"},
      {"Views/Test/UnknownType", AssetKind::Template,
       "Views/Test/UnknownType.json at node 'Panel/Row': unknown component type 'NoSuchWidget'"},
      {"../Scenes/UiScene", AssetKind::Text, "refused text path '../Scenes/UiScene'"},
      {"Views/../../secret", AssetKind::Template, "may not leave the assets folder"},
      {"/etc/passwd", AssetKind::Text, "not absolute"},
      {"Views//Popup", AssetKind::Template, "empty folder name"},
      {"", AssetKind::Picture, "the path is empty"},
      {"Views\\Test\\Popup", AssetKind::Template, "use '/'"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a line logged by an earlier path cannot satisfy a later one.
    LogCapture log;
    EXPECT_EQ(Resources::Load(c.path, c.kind), nullptr) << c.path;
    EXPECT_TRUE(log.Contains(c.logged))
        << c.path << " logged: " << (log.Lines().empty() ? "" : log.Lines().back());
    // Exists tells whether a file is there, not whether it loads. The broken picture and the
    // template with an unknown component type therefore exist, although loading them gives null.
    bool fileThere = std::string(c.path) == "Sprites/NotAPicture" ||
                     std::string(c.path) == "Views/Test/UnknownType";
    EXPECT_EQ(Resources::Exists(c.path, c.kind), fileThere) << c.path;
  }
  // The kind is part of the question: the same path exists as a template and, on the next line,
  // not as a picture.
  EXPECT_TRUE(Resources::Exists("Views/Test/Popup", AssetKind::Template));
  EXPECT_FALSE(Resources::Exists("Views/Test/Popup", AssetKind::Picture));
}

TEST(ResourcesTest, BackgroundLoadFinishesOnTheNextFrame) {
  UiWorld w;
  auto req = Resources::LoadAsync<Picture>("Sprites/Dot");
  // A missing path still yields a request. The failure shows up later, as a finished request with
  // a null asset, so callers have to check the asset and not just IsDone.
  auto missing = Resources::LoadAsync<NodeTemplate>("Views/Nowhere");
  EXPECT_FALSE(req->IsDone());
  EXPECT_EQ(req->Progress(), 0.0f);
  // Asking before the load is done gives null; it neither waits nor forces the load.
  EXPECT_EQ(req->Get<Picture>(), nullptr);
  // Opened after both requests were made, so the line about the missing template must come from
  // the frame that runs the load and not from the request call.
  LogCapture log;
  w.engine->RunFrames(1);
  EXPECT_TRUE(req->IsDone());
  EXPECT_EQ(req->Progress(), 1.0f);
  ASSERT_TRUE(req->Get<Picture>());
  EXPECT_EQ(req->Get<Picture>(), Resources::LoadPicture("Sprites/Dot")) << "it lands in the cache";
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->GetAsset(), nullptr);
  EXPECT_TRUE(log.Contains("no template at 'Views/Nowhere'"));

  // A routine waiting on a load resumes in the frame it finishes; a cached asset still takes a
  // frame, so callers see one behaviour.
  struct Loader : Component {
    VEL_COMPONENT(Loader)
   public:
    std::shared_ptr<NodeTemplate> got;
    // Stays at -1 until the routine has resumed, which tells "not yet" apart from a real frame
    // number.
    std::int64_t frame = -1;
    Routine Load() {
      auto r = Resources::LoadAsync<NodeTemplate>("Views/Test/Popup");
      co_await WaitFor(r);
      got = r->Get<NodeTemplate>();
      frame = Time::FrameCount();
    }
  };
  auto* loader = Node::Create("Loader")->AddComponent<Loader>();
  // Read before the frame runs, so start + 1 is the very frame that finishes the load. Resuming
  // one frame later would give start + 2.
  std::int64_t start = Time::FrameCount();
  loader->StartRoutine(loader->Load());
  EXPECT_EQ(loader->frame, -1);
  w.engine->RunFrames(1);
  ASSERT_TRUE(loader->got);
  EXPECT_EQ(loader->frame, start + 1);
  // The template is cached by now and held by the loader, yet the request is not done until a
  // frame has run.
  auto again = Resources::LoadAsync<NodeTemplate>("Views/Test/Popup");
  EXPECT_FALSE(again->IsDone());
  w.engine->RunFrames(1);
  EXPECT_EQ(again->Get<NodeTemplate>(), loader->got);
}

// A star stands for a run of characters inside one folder name and does not cross a '/'. The run
// may be empty, so "Sprites/Gen*" takes "Sprites/Gen".
TEST(ResourcesTest, GeneratorsMakeAssetsForTheirPatternsBeforeFiles) {
  struct Case {
    const char* pattern;
    const char* path;
    bool match;
  };
  // In the last two cases the stars of "a*b*c" take "xx" and "yy" from "axxbyyc"; "axxbyy" fails
  // because nothing is left for the closing "c".
  const Case cases[] = {
      {"Planets/*/Seperate_*", "Planets/Earth/Seperate_2", true},
      {"Planets/*/Seperate_*", "Planets/Earth/Moon/Seperate_2", false},
      {"Planets/*/Seperate_*", "Planets/Earth/Whole_2", false},
      {"Sprites/Gen*", "Sprites/Gen", true},
      {"Sprites/Gen*", "Sprites/Gen/x", false},
      {"*", "Dot", true},
      {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Resources::PatternMatches(c.pattern, c.path), c.match) << c.pattern << " " << c.path;

  UiWorld w;
  // The generator captures this counter by reference, so it must be removed before the counter
  // goes out of scope, as the end of the test does.
  int calls = 0;
  int planets = Resources::RegisterGenerator(
      "Planets/*/Seperate_*", AssetKind::Template, [&calls](const std::string& path) {
        ++calls;
        auto root = std::make_unique<Node>("Generated");
        // The pieces are made as children of the root, so they travel with it when its ownership
        // moves into the template.
        for (int i = 0; i < 3; ++i) Node::Create("Piece" + std::to_string(i), root.get());
        return std::make_shared<NodeTemplate>(path, std::move(root));
      });
  // A generator that declines hands the path on to the files.
  int declining = Resources::RegisterGenerator("Sprites/*", AssetKind::Picture,
                                               [](const std::string&) { return nullptr; });

  // The stars take "Earth" and "1", so the generator supplies the asset: a root with three pieces.
  auto t = Resources::LoadTemplate("Planets/Earth/Seperate_1");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Root().ChildCount(), 3);
  EXPECT_EQ(Resources::LoadTemplate("Planets/Earth/Seperate_1"), t);
  EXPECT_EQ(calls, 1) << "generated assets are cached like files";
  // This path was not loaded before. A generator that covers it is enough for Exists to say yes.
  EXPECT_TRUE(Resources::Exists("Planets/Mars/Seperate_9", AssetKind::Template));
  // The declining generator matches this path as well, so the picture can only have come from the
  // file.
  EXPECT_TRUE(Resources::LoadPicture("Sprites/Dot"));
  {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadPicture("Sprites/Nowhere"));
    // With both the generator and the files empty-handed, the log mentions the generator, so a
    // reader knows it was asked.
    EXPECT_TRUE(log.Contains("its generator made nothing"));
  }
  // The children are copied along with the root and hang under the new node, not under the cached
  // template.
  Node* copy = Resources::Instantiate("Planets/Earth/Seperate_1");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Find("Piece2")->Parent(), copy);
  // Generators are removed by the number their registration returned. Mars was not loaded in
  // between, so no cached asset keeps its path alive in the check below.
  Resources::RemoveGenerator(planets);
  Resources::RemoveGenerator(declining);
  EXPECT_FALSE(Resources::Exists("Planets/Mars/Seperate_9", AssetKind::Template));
}

// A picture whose generator may run on any thread is painted on the background thread once,
// whoever asks first: LoadIfReady says it is pending while the painting is held, Load waits for
// it rather than painting again, and a prefetch not yet begun is made by the one who needs it.
TEST(ResourcesTest, AnyThreadGeneratorsMakeTheirAssetsInTheBackgroundOnce) {
  UiWorld w;
  std::mutex m;
  std::condition_variable cv;
  bool open = false, begun = false;
  std::atomic<int> calls{0};
  std::atomic<bool> offMain{false}, badPathOffMain{false};
  int id = Resources::RegisterGenerator(
      "Painted/*", AssetKind::Picture,
      [&](const std::string& path) -> std::shared_ptr<Asset> {
        ++calls;
        offMain = offMain || !IsMainThread();
        if (path == "Painted/Held") {
          std::unique_lock lock(m);
          begun = true;
          cv.notify_all();
          cv.wait(lock, [&] { return open; });
        }
        if (path == "Painted/Misnamed") {
          badPathOffMain = !IsMainThread();
          return std::make_shared<Picture>("Painted/Other", 1, 1, std::vector<std::uint8_t>(4));
        }
        return std::make_shared<Picture>(path, 2, 1, std::vector<std::uint8_t>(8, 7));
      },
      GeneratorThread::Any);

  EXPECT_TRUE(Resources::Prefetch("Painted/Held", AssetKind::Picture));
  EXPECT_TRUE(Resources::Prefetch("Painted/Held", AssetKind::Picture)) << "still being made";
  bool pending = false;
  EXPECT_FALSE(Resources::LoadIfReady("Painted/Held", AssetKind::Picture, pending));
  EXPECT_TRUE(pending) << "held on the background thread";
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return begun; });
  }
  // Queued behind the held one, so not begun: Load makes it here rather than waiting.
  EXPECT_TRUE(Resources::Prefetch("Painted/Queued", AssetKind::Picture));
  auto queued = Resources::LoadPicture("Painted/Queued");
  ASSERT_TRUE(queued);
  EXPECT_EQ(queued->pixels[0], 7);
  {
    std::lock_guard lock(m);
    open = true;
  }
  cv.notify_all();
  auto held = Resources::LoadPicture("Painted/Held");
  ASSERT_TRUE(held);
  EXPECT_TRUE(offMain) << "the held picture was painted on the background thread";
  EXPECT_EQ(Resources::LoadIfReady("Painted/Held", AssetKind::Picture, pending), held);
  EXPECT_FALSE(pending);
  Resources::FinishBackgroundMakes();
  EXPECT_EQ(calls, 2) << "each picture painted once, whoever asked first";
  EXPECT_FALSE(Resources::Prefetch("Painted/Held", AssetKind::Picture)) << "cached: nothing to do";

  // LoadIfReady starts the make itself; a wrong result is refused with the line Load gives.
  EXPECT_FALSE(Resources::LoadIfReady("Painted/Misnamed", AssetKind::Picture, pending));
  EXPECT_TRUE(pending);
  Resources::FinishBackgroundMakes();
  EXPECT_TRUE(badPathOffMain);
  {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadIfReady("Painted/Misnamed", AssetKind::Picture, pending));
    EXPECT_FALSE(pending);
    EXPECT_TRUE(log.Contains("named 'Painted/Other'"));
  }
  // A path a main-thread generator claims is never made in the background.
  EXPECT_FALSE(Resources::Prefetch("Sprites/Dot", AssetKind::Picture));
  // A run that draws nothing paints nothing ahead: the first load paints, on the main thread.
  Resources::SetPrefetching(false);
  offMain = false;
  EXPECT_FALSE(Resources::Prefetch("Painted/Later", AssetKind::Picture));
  Resources::FinishBackgroundMakes();
  EXPECT_EQ(calls, 3) << "the misnamed one only: nothing started for the refused ask";
  EXPECT_TRUE(Resources::LoadPicture("Painted/Later"));
  EXPECT_EQ(calls, 4);
  EXPECT_FALSE(offMain);
  Resources::SetPrefetching(true);
  Resources::RemoveGenerator(id);
}

TEST(ResourcesTest, ViewsOpenUnderTheCanvasWithLinksIntoTheCopy) {
  UiWorld w;
  Node* view = Resources::InstantiateView("Views/Test/Popup");
  ASSERT_TRUE(view);
  // The copy is placed under the canvas without the caller naming a parent, and keeps the
  // template's name with no suffix.
  EXPECT_EQ(view->Parent(), w.canvas);
  EXPECT_EQ(view->Path(), "Canvas/Popup");
  auto* probe = view->GetComponent<PopupProbe>();
  ASSERT_TRUE(probe && probe->closeBtn && probe->title && probe->panel);
  // Links point into the copy, not into the cached template.
  EXPECT_EQ(probe->closeBtn->GetNode(), view->Find("Panel/CloseBtn"));
  // Climbing from the linked title ends at the scene's root, which a link into the cached template
  // could not do.
  EXPECT_EQ(probe->title->GetNode()->Root(), SceneManager::SceneRoot());
  // A second copy is independent; destroying a linked node clears the link of its own copy only.
  Node* second = Resources::InstantiateView("Views/Test/Popup");
  auto* probe2 = second->GetComponent<PopupProbe>();
  Destroy(view->Find("Panel/Title"));
  // The link reads as empty straight after Destroy, with no frame run in between.
  EXPECT_FALSE(probe->title);
  EXPECT_TRUE(probe2->title);
  Destroy(view);
  // The children are counted after a frame, once the destroyed view has left the canvas. The one
  // remaining is the second copy.
  w.engine->RunFrames(1);
  EXPECT_EQ(w.canvas->ChildCount(), 1);
  EXPECT_EQ(Resources::LoadTemplate("Views/Test/Popup")->Root().Find("Panel/Title")->name, "Title")
      << "the template itself is untouched";

  // No canvas in the scene: the view is not opened, and the log says why.
  Destroy(w.canvas);
  // No frame runs after the canvas is destroyed, so a destroyed canvas stops counting as a parent
  // at once.
  LogCapture log;
  EXPECT_EQ(Resources::InstantiateView("Views/Test/Popup"), nullptr);
  EXPECT_TRUE(log.Contains("no 'Canvas' in scene 'UiScene' to hold the view 'Views/Test/Popup'"));
}

}  // namespace
}  // namespace vel
