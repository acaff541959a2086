/*
 * Builds the browser's object tree in code: the window with its bars, menus and page area, and the
 * templates for tabs, replies, file rows and the three kinds of page. BuildBrowser is the way in:
 * it has BuildWindow make the window, turns the content into page data with PageCatalogue, and
 * gives both to an ExplorerManager. A template keeps a function that fills a root object handed to
 * it, so it holds copies of the sprites and texts it needs and not references to the caller's
 * content. Siblings added later lie over earlier ones, which makes the order of building matter.
 */
#include "game/browser/BrowserLayout.hpp"

#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/ContentSizeFitter.hpp"
#include "engine/widgets/HorizontalLayout.hpp"
#include "engine/widgets/LayoutElement.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "engine/widgets/VerticalLayout.hpp"
#include "game/browser/BrowserBar.hpp"
#include "game/browser/ExplorerController.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/browser/FileObject.hpp"
#include "game/browser/TiebaController.hpp"
#include "game/browser/TiebaReply.hpp"
#include "game/browser/Title.hpp"
#include "game/browser/patchHomeController.hpp"
#include "game/browser/控制器_下载弹窗.hpp"
#include "game/desktop/DraggableUI.hpp"
#include "game/input/CloseOnEscape.hpp"
#include "game/input/IfClickNotThisHidden.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

// The browser's own colours, beside the desktop's palette.
const glm::vec4 kTabShown = kWhite;
// The window's own grey, so that an unselected tab belongs to the window and the selected one,
// white, to the page.
const glm::vec4 kTabHidden = kGrey;
const glm::vec4 kTabHover{0.86f, 0.86f, 0.86f, 1.f};
const glm::vec4 kPage{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kRule{0.85f, 0.86f, 0.9f, 1.f};
const glm::vec4 kInk{0.1f, 0.1f, 0.12f, 1.f};
const glm::vec4 kQuiet{0.42f, 0.42f, 0.46f, 1.f};
const glm::vec4 kHeadline{0.05f, 0.16f, 0.5f, 1.f};
const glm::vec4 kForumBand{0.2f, 0.36f, 0.7f, 1.f};
const glm::vec4 kSiteBand{0.56f, 0.16f, 0.1f, 1.f};
const glm::vec4 kArticleBand{0.18f, 0.45f, 0.3f, 1.f};
const glm::vec4 kColumnHead{0.88f, 0.9f, 0.95f, 1.f};
const glm::vec4 kDone{0.05f, 0.45f, 0.12f, 1.f};
constexpr float kBannerHeight = 90.f;

// A part inside a layout group that the group leaves alone (frames, lines, pictures placed by
// hand).
eng::GameObject& Loose(eng::GameObject& parent, const std::string& name) {
    auto& go = Child(parent, name);
    // Without this the parent's layout group would give the part a slot of its own and move it
    // from where it was placed by hand.
    go.AddComponent<eng::LayoutElement>().ignoreLayout = true;
    return go;
}

// A band of a column with a fixed height.
eng::GameObject& Band(eng::GameObject& column, const std::string& name, float height) {
    auto& go = Child(column, name);
    // The height holds because the columns built here switch childForceExpandHeight off; otherwise
    // spare height would be shared out among the bands.
    go.AddComponent<eng::LayoutElement>().preferredHeight = height;
    return go;
}

// Places a rect by its top-right corner, measured from the parent's top-right (y downwards).
void PlaceRight(eng::GameObject& go, float right, float y, float w, float h) {
    auto* rt = go.rectTransform();
    // Anchors and pivot both sit in the top-right corner, so the part keeps its distance from the
    // right edge whatever the parent's width. The offsets are negated because anchored positions
    // grow to the right and upwards: right 28 and y 16 become (-28, -16).
    rt->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    rt->SetPivot({1.f, 1.f});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({-right, -y});
}

// A text that a layout sizes: it wraps in the width it is given and asks for its height.
eng::Label& FlowText(eng::GameObject& go, const std::string& text, float size, glm::vec4 color) {
    // Top alignment keeps the first line in place as the text gets longer. The label is returned
    // so that a caller can still change it, as the article page does with its line spacing.
    auto& label = Text(go, text, size, color, eng::TextAlignH::Left, eng::TextAlignV::Top);
    label.wordWrap = true;
    label.lineSpacing = 1.15f;
    return label;
}

// A column of `parent`'s width that scrolls vertically inside `parent` (wheel or drag) and
// grows with what is put in it.
eng::GameObject& ScrollColumn(eng::GameObject& parent, eng::Padding padding, float spacing) {
    // Three nested objects share the work: Scroll takes the wheel and the drag, Viewport clips,
    // and Content moves and grows. Callers get Content, since what they add must scroll and be
    // clipped.
    auto& scroll = Child(parent, "Scroll");
    scroll.rectTransform()->StretchToParent();
    auto& view = scroll.AddComponent<eng::ScrollView>();
    view.horizontal = false;
    view.vertical = true;
    auto& viewport = Child(scroll, "Viewport");
    viewport.rectTransform()->StretchToParent();
    viewport.AddComponent<eng::RectMask>();
    auto& content = Child(viewport, "Content");
    auto* rt = content.rectTransform();
    // Stretched between the top corners with no extra width, Content is as wide as the viewport.
    // With the pivot on the top edge it grows downwards, so the start of the page stays put while
    // entries are added.
    rt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rt->SetPivot({0.5f, 1.f});
    rt->SetSizeDelta({0.f, 0.f});
    rt->SetAnchoredPosition({0.f, 0.f});
    Fill(content, nullptr, kClear);  // the whole page takes the drag
    auto& column = content.AddComponent<eng::VerticalLayout>();
    column.padding = padding;
    column.spacing = spacing;
    column.childForceExpandHeight = false;
    // Content's parent is no layout group, so nothing else would give it a height; the fitter
    // takes it from the column's preferred height. Without it the height would stay at the 0 set
    // above and there would be nothing to scroll.
    content.AddComponent<eng::ContentSizeFitter>().verticalFit = eng::FitMode::PreferredSize;
    view.SetViewport(viewport.rectTransform());
    view.SetContent(rt);
    return content;
}

// A column inside a column, with its own padding.
eng::GameObject& SubColumn(eng::GameObject& parent, const std::string& name, eng::Padding padding,
                           float spacing) {
    auto& go = Child(parent, name);
    // No size fitter here, unlike in ScrollColumn: the parent is itself a column and takes this
    // one's height from its layout.
    auto& column = go.AddComponent<eng::VerticalLayout>();
    column.padding = padding;
    column.spacing = spacing;
    column.childForceExpandHeight = false;
    return go;
}

// A page's root: fills the page area, white, and off view until the browser shows it.
void PageRoot(eng::GameObject& root) {
    root.rectTransform()->StretchToParent();
    Fill(root, nullptr, kPage);
    auto& group = root.AddComponent<eng::FadeGroup>();
    group.alpha = 0.f;
    // Pages lie on top of each other in the same area. A page with alpha 0 would still catch
    // clicks meant for the one on view, so it must let them through as well.
    group.blocksRaycasts = false;
}

// The header of a page: its picture (a band with the site's emblem on the left) or a plain
// coloured band, with the site's name written on it.
void Banner(eng::GameObject& column, const eng::SpritePtr& sprite, glm::vec4 color,
            const std::string& caption) {
    auto& band = Band(column, "Banner", kBannerHeight);
    Fill(band, sprite, color, false);
    auto& text = Child(band, "Text");
    // With a picture the name starts at 156, clear of the emblem; on a plain band it starts at 28,
    // in line with the thread title of a forum page.
    Inset(text, sprite ? 156.f : 28.f, 0.f, 28.f, 4.f);
    Text(text, caption, 32.f, kWhite).wordWrap = false;
}

// A line along the bottom of a row.
void Rule(eng::GameObject& row) {
    // Loose, because the rows that call this have a layout group, which would otherwise stack the
    // line below the text.
    auto& line = Loose(row, "Rule");
    auto* rt = line.rectTransform();
    rt->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    rt->SetPivot({0.5f, 0.f});
    // The width is relative to the row: -32 leaves 16 free on each side, so a row 800 wide gets a
    // line of 768.
    rt->SetSizeDelta({-32.f, 1.f});
    rt->SetAnchoredPosition({0.f, 0.f});
    Fill(line, nullptr, kRule, false);
}

// The download pop-up in the page's bottom-left corner, unfolding downwards from its top edge.
控制器_下载弹窗& DownloadReminder(eng::GameObject& page, const DesktopSprites& chrome) {
    const float w = 380.f, h = 196.f;
    auto& go = Child(page, "DownloadReminder");
    auto* rt = go.rectTransform();
    // Anchored to the page's bottom-left corner but held by the middle of its top edge, so a
    // change of height or vertical scale leaves that edge in place. The position is therefore that
    // of the top edge: x = 24 + 190 = 214 and y = 24 + 196 = 220, which puts the left and bottom
    // edges 24 from the page's.
    rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt->SetPivot({0.5f, 1.f});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({24.f + w * 0.5f, 24.f + h});
    Fill(go, chrome.panel, kGrey);
    Bevel(go, true, chrome.panel);
    go.AddComponent<eng::FadeGroup>();

    auto& bar = Child(go, "TitleBar");
    Place(bar, 3.f, 3.f, w - 6.f, 26.f);
    Fill(bar, chrome.titleBar, kNavy, false);
    auto& caption = Child(bar, "Text");
    Inset(caption, 8.f, 0.f, 8.f, 0.f);
    Text(caption, "文件下载", kTextSize, kWhite);

    auto& icon = Child(go, "Icon");
    Place(icon, 16.f, 42.f, 48.f, 48.f);
    auto& iconImage = Fill(icon, nullptr, kWhite, false);
    iconImage.preserveAspect = true;
    auto& name = Child(go, "Name");
    // From x = 76, past the 48 wide icon at 16, the width of w - 92 = 288 ends at 364 and leaves
    // the same margin of 16 on the right.
    Place(name, 76.f, 40.f, w - 92.f, 26.f);
    auto& nameLabel = Text(name, "", 17.f, kBlack);
    nameLabel.wordWrap = false;
    auto& size = Child(go, "Size");
    Place(size, 76.f, 66.f, w - 92.f, 22.f);
    auto& sizeLabel = Text(size, "", 14.f, kQuiet);

    auto& running = Child(go, "Downloading");
    Place(running, 16.f, 104.f, w - 32.f, 76.f);
    auto& runningText = Child(running, "Text");
    Place(runningText, 0.f, 0.f, w - 32.f, 24.f);
    Text(runningText, "正在下载……", kTextSize, kBlack);
    auto& frame = Child(running, "Bar");
    Place(frame, 0.f, 30.f, w - 32.f, 24.f);
    Fill(frame, nullptr, kWhite, false);
    Bevel(frame, false);
    auto& fill = Child(frame, "Fill");
    Inset(fill, 4.f, 4.f, 4.f, 4.f);
    auto& fillImage = Fill(fill, nullptr, kNavy, false);
    // Progress is drawn through fillAmount, from 0 (empty) to 1 (full), while the rect keeps its
    // size. The inset of 4 above keeps the fill off the frame's bevel.
    fillImage.type = eng::ImageType::Filled;
    fillImage.fillMethod = eng::FillMethod::Horizontal;
    fillImage.fillOrigin = 0;
    fillImage.fillAmount = 0.f;

    // Takes exactly the place of "Downloading", so the two must not be active together. The pop-up
    // starts with the running part on view and this one switched off.
    auto& done = Child(go, "DownloadComplete");
    Place(done, 16.f, 104.f, w - 32.f, 76.f);
    auto& doneText = Child(done, "Text");
    Place(doneText, 0.f, 0.f, w - 32.f, 26.f);
    Text(doneText, "下载完成！", 17.f, kDone);
    auto& doneNote = Child(done, "Note");
    Place(doneNote, 0.f, 30.f, w - 32.f, 24.f);
    Text(doneNote, "文件已保存到“我的下载”。", 14.f, kShadow);
    done.SetActive(false);

    // The controller gets its parts through these fields, so a part that is replaced above must be
    // assigned again here.
    auto& reminder = go.AddComponent<控制器_下载弹窗>();
    reminder.软件图标 = &iconImage;
    reminder.软件名称 = &nameLabel;
    reminder.软件大小 = &sizeLabel;
    reminder.downloading = &running;
    reminder.downloadProgressBar = &fillImage;
    reminder.downloadComplete = &done;
    return reminder;
}

}  // namespace

eng::Template BrowserLayout::TitleTemplate(const BrowserSprites& sprites) {
    // The template can outlive `sprites`, so the lambda captures its own copy of the pointer and
    // not the reference.
    const eng::SpritePtr tabSprite = sprites.tab;
    return eng::Template("Title", [tabSprite](eng::GameObject& root) {
        root.rectTransform()->SetSizeDelta({kTabWidth, kTabHeight});
        auto& back = Fill(root, tabSprite, kTabHidden);
        // Without a picture the raised look is drawn by hand: light on the top and left, dark on
        // the right with a thinner shadow line just inside it. The bottom gets no line, as the tab
        // must be able to run into the page.
        if (!tabSprite) {
            Edge(root, Side::Top, 2.f, 0.f, kLight);
            Edge(root, Side::Left, 2.f, 0.f, kLight);
            Edge(root, Side::Right, 2.f, 0.f, kDark);
            Edge(root, Side::Right, 1.f, 2.f, kShadow);
        }
        // The foot reaches over the page's rim: the selected tab (white like its page) joins it.
        auto& foot = Child(root, "Foot");
        auto* frt = foot.rectTransform();
        frt->SetAnchors({0.f, 0.f}, {1.f, 0.f});
        frt->SetPivot({0.5f, 0.f});
        // The foot is 3 shorter than the tab at each side and 4 high. Placed 3 below the tab's
        // bottom edge, it overlaps the tab by 1 and covers the 2 wide rim of the page area.
        frt->SetSizeDelta({-6.f, 4.f});
        frt->SetAnchoredPosition({0.f, -3.f});
        auto& footImage = Fill(foot, nullptr, kTabHidden);
        auto& caption = Child(root, "Caption");
        Inset(caption, 12.f, 2.f, 12.f, 0.f);
        auto& label = Text(caption, "", kTextSize, kBlack);
        label.wordWrap = false;
        auto& title = root.AddComponent<Title>();
        // Back and foot both start in kTabHidden, so a new tab looks unselected from the start.
        // They have to change colour together, or the foot would show as a strip under the tab.
        title.BackImage = &back;
        title.hiddenImage = &footImage;
        title.titleText = &label;
        title.ShowTitleColor = kTabShown;
        title.UnShowTitleColor = kTabHidden;
        title.HoverColor = kTabHover;
    });
}

eng::Template BrowserLayout::ReplyTemplate() {
    return eng::Template("Reply", [](eng::GameObject& root) {
        Fill(root, nullptr, kPage, false);
        auto& column = root.AddComponent<eng::VerticalLayout>();
        // The left padding keeps the text beside the avatar: 24 to its left edge, 64 for its width
        // and a gap of 16 make 104.
        column.padding = {104.f, 28.f, 18.f, 18.f};
        column.childForceExpandHeight = false;
        // The layout ignores the avatar, so a one-line reply would be lower than the picture. The
        // minimum of 100 is its 64 with the padding of 18 above and below.
        root.AddComponent<eng::LayoutElement>().minHeight = 100.f;
        auto& face = Loose(root, "Avatar");
        Place(face, 24.f, 18.f, 64.f, 64.f);
        Fill(face, nullptr, kRule, false);
        Bevel(face, false);
        auto& picture = Child(face, "Picture");
        Inset(picture, 2.f, 2.f, 2.f, 2.f);
        auto& avatar = Fill(picture, nullptr, kWhite, false);
        avatar.preserveAspect = true;
        auto& text = Child(root, "Text");
        auto& label = FlowText(text, "", 17.f, kInk);
        Rule(root);
        auto& reply = root.AddComponent<TiebaReply>();
        reply.avatar = &avatar;
        reply.replyText = &label;
    });
}

eng::Template BrowserLayout::FileRowTemplate(const DesktopSprites& chrome) {
    // The row needs nothing but the button's picture, so just that is captured and not the whole
    // sprite set.
    const eng::SpritePtr buttonSprite = chrome.button;
    return eng::Template("FileEntry", [buttonSprite](eng::GameObject& root) {
        const float h = 64.f;
        // The row has no layout group, so its parts stay where they are placed by hand. This
        // element tells the surrounding list how high the row is.
        root.AddComponent<eng::LayoutElement>().preferredHeight = h;
        Fill(root, nullptr, kPage, false);
        auto& icon = Child(root, "Icon");
        Place(icon, 20.f, 8.f, 48.f, 48.f);
        auto& iconImage = Fill(icon, nullptr, kWhite, false);
        iconImage.preserveAspect = true;
        auto& name = Child(root, "Name");
        Place(name, 84.f, 0.f, 560.f, h);
        auto& nameLabel = Text(name, "", 17.f, kInk);
        nameLabel.wordWrap = false;
        auto& size = Child(root, "Size");
        PlaceRight(size, 150.f, 0.f, 120.f, h);
        auto& sizeLabel = Text(size, "", kTextSize, kQuiet);
        sizeLabel.wordWrap = false;
        auto& button =
            PushButton(root, "DownloadButton", "下载", 0.f, 0.f, 96.f, 32.f, buttonSprite);
        // PushButton places from the left, so the position given there is a stand-by and this call
        // sets the real one. The top offset of 16 centres 32 in 64. The button reaches 28 + 96 =
        // 124 from the right edge, which leaves 26 to the size column at 150.
        PlaceRight(button.gameObject(), 28.f, 16.f, 96.f, 32.f);
        button.colors.disabled = {1.f, 1.f, 1.f, 0.3f};  // a downloaded file's button fades
        // A plain child is enough here, where Rule needs Loose: no layout group in this row would
        // move it.
        auto& line = Child(root, "Rule");
        auto* rt = line.rectTransform();
        rt->SetAnchors({0.f, 0.f}, {1.f, 0.f});
        rt->SetPivot({0.5f, 0.f});
        rt->SetSizeDelta({-32.f, 1.f});
        Fill(line, nullptr, kRule, false);
        auto& file = root.AddComponent<FileObject>();
        file.应用图标 = &iconImage;
        file.应用名称 = &nameLabel;
        file.应用大小 = &sizeLabel;
        file.下载按钮 = &button;
    });
}

eng::Template BrowserLayout::ForumPageTemplate(const BrowserPage& page,
                                               const BrowserSprites& sprites) {
    // Taken out of `page` now, because the reference need not be valid any more when the template
    // is used.
    const std::string caption = page.titleText;
    const eng::SpritePtr banner = sprites.forumBanner;
    return eng::Template("ForumPage", [caption, banner](eng::GameObject& root) {
        PageRoot(root);
        auto& column = ScrollColumn(root, {}, 0.f);
        Banner(column, banner, kForumBand, caption);
        auto& head = SubColumn(column, "Thread", {28.f, 28.f, 20.f, 16.f}, 0.f);
        auto& titleGo = Child(head, "Title");
        auto& title = FlowText(titleGo, caption, 24.f, kHeadline);
        Rule(head);
        // Starts empty and is where the controller puts the replies. It stands before the "End"
        // band in the column, so each reply pushes the closing line further down.
        auto& replies = SubColumn(column, "Replies", {}, 0.f);
        auto& end = Band(column, "End", 56.f);
        Text(end, "—— 已经到底了 ——", 14.f, kQuiet, eng::TextAlignH::Center);
        auto& forum = root.AddComponent<TiebaController>();
        // The page carries its own reply template, so the controller needs nothing from this class
        // to make a row.
        forum.replyTemplate = ReplyTemplate();
        forum.replyAreaTransform = &replies.transform();
        forum.titleText = &title;
    });
}

eng::Template BrowserLayout::DownloadPageTemplate(const BrowserPage& page,
                                                  std::shared_ptr<const FileSo> files,
                                                  const DesktopSprites& chrome,
                                                  const BrowserSprites& sprites) {
    const std::string caption = page.titleText;
    const eng::SpritePtr banner = sprites.siteBanner;
    // The captured shared pointer keeps the file list alive as long as the template exists. The
    // sprite set is copied too, as both the rows and the pop-up are built from it inside the
    // lambda.
    return eng::Template("DownloadSite", [caption, banner, files, chrome](eng::GameObject& root) {
        PageRoot(root);
        auto& column = ScrollColumn(root, {}, 0.f);
        Banner(column, banner, kSiteBand, caption);
        auto& head = Band(column, "Columns", 36.f);
        Fill(head, nullptr, kColumnHead, false);
        auto& nameHead = Child(head, "Name");
        // The column heads repeat the offsets of FileRowTemplate: 84 from the left for the name,
        // and 150 and 28 from the right for the size and the button. A change to one must be made
        // in the other, or heads and rows no longer line up.
        Place(nameHead, 84.f, 0.f, 300.f, 36.f);
        Text(nameHead, "文件名称", kTextSize, kQuiet);
        auto& sizeHead = Child(head, "Size");
        PlaceRight(sizeHead, 150.f, 0.f, 120.f, 36.f);
        Text(sizeHead, "大小", kTextSize, kQuiet);
        auto& getHead = Child(head, "Get");
        PlaceRight(getHead, 28.f, 0.f, 96.f, 36.f);
        Text(getHead, "下载", kTextSize, kQuiet, eng::TextAlignH::Center);
        auto& list = SubColumn(column, "Files", {}, 0.f);
        auto& note = Band(column, "Note", 56.f);
        Text(note, "本站文件均由网友分享，仅供怀旧交流。下载后请自行查毒。", 14.f, kQuiet,
             eng::TextAlignH::Center);
        // Built on the page's root and not in the column, so it stays in its corner while the list
        // scrolls. Coming after the column, it lies over the list.
        auto& reminder = DownloadReminder(root, chrome);
        auto& site = root.AddComponent<patchHomeController>();
        site.FileTemplate = FileRowTemplate(chrome);
        site.FileLayoutTransform = &list.transform();
        site.fileSo = files;
        site.downloadReminder = &reminder;
    });
}

eng::Template BrowserLayout::ArticlePageTemplate(const BrowserPage& page,
                                                 const BrowserSprites& sprites) {
    // The whole entry is copied, since title, heading and body are all read when the page is
    // built.
    const BrowserPage entry = page;
    const eng::SpritePtr banner = sprites.articleBanner;
    return eng::Template("Article", [entry, banner](eng::GameObject& root) {
        PageRoot(root);
        auto& column = ScrollColumn(root, {}, 0.f);
        Banner(column, banner, kArticleBand, entry.titleText);
        // No controller is added to an article: its texts are known when it is built and nothing
        // is filled in later. The spacing of 18 separates heading and body.
        auto& text = SubColumn(column, "Text", {40.f, 40.f, 28.f, 40.f}, 18.f);
        auto& heading = Child(text, "Heading");
        FlowText(heading, entry.heading, 26.f, kHeadline);
        auto& body = Child(text, "Body");
        // FlowText sets 1.15 for short texts; a long body is given more room between its lines.
        FlowText(body, entry.body, 17.f, kInk).lineSpacing = 1.35f;
    });
}

std::vector<WebPageData> BrowserLayout::PageCatalogue(const BrowserContent& content,
                                                      const DesktopSprites& chrome) {
    std::vector<WebPageData> pages;
    // Pages keep the order of the content. Nothing is put into the world here: PageObject receives
    // a template, from which the page itself can be made later.
    for (const BrowserPage& page : content.pages) {
        WebPageData data;
        data.pageId = page.pageId;
        data.url = page.url;
        data.titleText = page.titleText;
        // There is no default case, so a kind added to BrowserPageKind needs one here, or its
        // entry goes into the list without a page template.
        switch (page.kind) {
            case BrowserPageKind::Forum:
                data.PageObject = ForumPageTemplate(page, content.sprites);
                break;
            case BrowserPageKind::Download:
                data.PageObject =
                    DownloadPageTemplate(page, content.files, chrome, content.sprites);
                break;
            case BrowserPageKind::Article:
                data.PageObject = ArticlePageTemplate(page, content.sprites);
                break;
        }
        pages.push_back(std::move(data));
    }
    return pages;
}

ExplorerController& BrowserLayout::BuildWindow(eng::World& world, const DesktopSprites& chrome,
                                               const BrowserSprites& sprites) {
    const float w = kWindowWidth, h = kWindowHeight;
    // Paired with EndBuild before the return. BuildBrowser calls this inside a pair of its own, so
    // an early return between the two would leave the nesting unbalanced.
    world.BeginBuild();
    auto& layer = DesktopLayout::BuildLayer(world, "BrowserLayer", 0);
    auto& window = Child(layer, "Window");
    auto* rt = window.rectTransform();
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({60.f, 40.f});
    Fill(window, chrome.panel, kGrey);
    Bevel(window, true, chrome.panel);

    auto& bar = Child(window, "TitleBar");
    Place(bar, 4.f, 4.f, w - 8.f, 30.f);
    // Unlike the decorations, which pass false, the bar takes the pointer: a drag has to start on
    // it.
    Fill(bar, chrome.titleBar, kNavy);
    auto& icon = Child(bar, "Icon");
    Place(icon, 6.f, 5.f, 20.f, 20.f);
    auto& iconImage = Fill(icon, sprites.windowIcon, kClear, false);
    iconImage.preserveAspect = true;
    auto& title = Child(bar, "Title");
    Place(title, 32.f, 0.f, w - 80.f, 30.f);
    Text(title, "网际蜗牛", 17.f, kWhite).wordWrap = false;
    // The drag is felt on the title bar but moves the window's rect, and everything inside the
    // window goes with it.
    bar.AddComponent<DraggableUI>().DragTargetRect = rt;

    auto& menu = Child(window, "MenuBar");
    Place(menu, 12.f, 38.f, w - 24.f, 22.f);
    const char* menuTitles[] = {"文件(F)", "编辑(E)", "查看(V)", "收藏(A)", "工具(T)", "帮助(H)"};
    std::vector<eng::Button*> menuButtons;
    // Title i opens drop-down i, so the titles and the entry lists further down must keep the same
    // number and order. The step of 76 is a width of 72 and a gap of 4, and the drop-downs use it
    // again.
    for (int i = 0; i < 6; ++i) {
        auto& t = Child(menu, std::string("Menu") + std::to_string(i));
        Place(t, float(i) * 76.f, 0.f, 72.f, 22.f);
        Fill(t, nullptr, kGrey);
        auto& tt = Child(t, "Text");
        Inset(tt, 0.f, 0.f, 0.f, 0.f);
        Text(tt, menuTitles[i], kTextSize, kBlack, eng::TextAlignH::Center).wordWrap = false;
        auto& b = t.AddComponent<eng::Button>();
        b.colors.normal = kGrey;
        b.colors.highlighted = kMenuHover;
        b.colors.pressed = kMenuPressed;
        menuButtons.push_back(&b);
    }
    auto& split = Child(window, "MenuRule");
    Place(split, 4.f, 62.f, w - 8.f, 2.f);
    // A dark line directly above a light one makes the 2 high strip look like a groove in the
    // panel.
    Edge(split, Side::Top, 1.f, 0.f, kShadow);
    Edge(split, Side::Bottom, 1.f, 0.f, kLight);

    auto& address = Child(window, "AddressBar");
    Place(address, 4.f, 66.f, w - 8.f, 34.f);
    auto& addressCaption = Child(address, "Caption");
    Place(addressCaption, 8.f, 0.f, 66.f, 34.f);
    Text(addressCaption, "地址(D)", kTextSize, kBlack);
    auto& field = Child(address, "Field");
    // The bar is w - 8 wide. Starting at 76, a width of w - 8 - 84 leaves 8 free at its right end.
    Place(field, 76.f, 4.f, w - 8.f - 84.f, 26.f);
    Fill(field, nullptr, kWhite);  // takes the click that starts typing
    Bevel(field, false);
    auto& url = Child(field, "Url");
    Inset(url, 8.f, 0.f, 8.f, 0.f);
    auto& urlLabel = Text(url, "", kTextSize, kBlack);
    urlLabel.wordWrap = false;

    // The address bar ends at 66 + 34 = 100, the tabs begin 6 below it, and the page area begins
    // where the tabs end. Its height stops 30 above the window's bottom, 4 short of the status bar
    // at h - 26.
    const float pageTop = 106.f + kTabHeight;
    auto& page = Child(window, "Page");
    Place(page, 8.f, pageTop, w - 16.f, h - pageTop - 30.f);
    Fill(page, nullptr, kWhite, false);
    Bevel(page, false);
    auto& pages = Child(page, "Pages");
    // The inset of 2 keeps the sunken rim in sight; a page fills its parent completely and would
    // otherwise be drawn over it.
    Inset(pages, 2.f, 2.f, 2.f, 2.f);

    // After the page area, so that the selected tab's foot lies over the page's rim.
    auto& tabs = Child(window, "Tabs");
    Place(tabs, 10.f, 106.f, w - 20.f, kTabHeight);
    auto& row = tabs.AddComponent<eng::HorizontalLayout>();
    row.spacing = 2.f;
    row.childAlignment = eng::ChildAlignment::LowerLeft;
    // The row only positions the tabs. Letting it control or stretch them would override the
    // kTabWidth and kTabHeight set by the tab template, and the tabs would change width as pages
    // are opened.
    row.controlChildWidth = row.controlChildHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;

    auto& status = Child(window, "StatusBar");
    Place(status, 8.f, h - 26.f, w - 16.f, 22.f);
    Fill(status, nullptr, kGrey, false);
    Bevel(status, false);
    auto& statusText = Child(status, "Text");
    Inset(statusText, 8.f, 0.f, 8.f, 0.f);
    Text(statusText, "完成", 14.f, kBlack);

    // Both branches below assign it, so it is not null when the listener is added at the end. That
    // has to wait because the browser component it calls does not exist yet. Either way the button
    // ends 6 before the bar's right edge.
    eng::Button* close = nullptr;
    if (sprites.closeButton) {
        auto& go = Child(bar, "CloseButton");
        Place(go, w - 8.f - 28.f, 5.f, 22.f, 20.f);
        Fill(go, sprites.closeButton, kGrey);
        close = &go.AddComponent<eng::Button>();
    } else {
        close =
            &PushButton(bar, "CloseButton", "×", w - 8.f - 28.f, 5.f, 22.f, 20.f, chrome.button);
    }
    // "无法显示网页": over the pages, under the tabs' row.
    auto& error = Child(page, "CannotShow");
    // A child of the page area and not of "Pages", added after it, so it covers whichever page is
    // on view and is not counted among the pages. It is built active; BrowserBar::Start hides it,
    // as it does the drop-downs.
    Inset(error, 2.f, 2.f, 2.f, 2.f);
    // Takes the pointer, so that clicks do not reach the page underneath.
    Fill(error, nullptr, kWhite);
    auto& errorHead = Child(error, "Heading");
    Place(errorHead, 40.f, 36.f, w - 120.f, 40.f);
    Text(errorHead, "无法显示网页", 24.f, kNavy);
    auto& errorBody = Child(error, "Text");
    Place(errorBody, 40.f, 90.f, w - 120.f, 200.f);
    Text(errorBody,
         "您要找的网页暂时打不开，可能是地址写错了，也可能是对方的服务器正在打盹。"
         "<br><br>请试试：<br>· 检查地址栏里的网址有没有拼错<br>· 点上面的标签回到刚才的页面"
         "<br>· 过一会儿再来",
         kTextSize, kBlack, eng::TextAlignH::Left, eng::TextAlignV::Top);

    // The drop-downs of the menu bar, above everything else in the window.
    struct Entry {
        const char* caption;
        void (BrowserBar::*action)();  // none: greyed
    };
    // One list for each menu title, in the same order. An entry with an action calls that
    // BrowserBar method; the others are there for the look.
    const std::vector<std::vector<Entry>> entries = {
        {{"关闭", &BrowserBar::CloseWindow}, {"另存为…", nullptr}, {"打印…", nullptr}},
        {{"复制", nullptr}, {"全选", nullptr}, {"查找…", nullptr}},
        {{"刷新", &BrowserBar::Refresh}, {"源文件", nullptr}, {"全屏显示", nullptr}},
        {{"添加到收藏夹…", nullptr}, {"整理收藏夹…", nullptr}},
        {{"上网选项…", nullptr}, {"清除历史记录", nullptr}},
        {{"关于网际蜗牛", &BrowserBar::ShowAbout}},
    };
    // Added before the loop because the listeners made there keep its address. It lives on the
    // window, the parent of the buttons that call it.
    auto& barControl = window.AddComponent<BrowserBar>();
    for (size_t i = 0; i < entries.size(); ++i) {
        // 30 for each entry and 4 free above the first and below the last: three entries give 98.
        const float mh = float(entries[i].size()) * 30.f + 8.f;
        auto& drop = Child(window, "MenuDrop" + std::to_string(i));
        // The top edge lies at 38 + 22 = 60, right under the menu bar, and the left edge follows
        // the title: for i = 2 both are at 12 + 152 = 164.
        Place(drop, 12.f + float(i) * 76.f, 60.f, 180.f, mh);
        Fill(drop, chrome.panel, kGrey);
        Bevel(drop, true, chrome.panel);
        float y = 4.f;
        for (const Entry& e : entries[i]) {
            auto& item = Child(drop, e.caption);
            Place(item, 3.f, y, 174.f, 30.f);
            Fill(item, nullptr, kGrey);
            auto& it = Child(item, "Text");
            Inset(it, 22.f, 0.f, 4.f, 0.f);
            auto& label = Text(it, e.caption, kTextSize, kBlack);
            label.wordWrap = false;
            auto& b = item.AddComponent<eng::Button>();
            b.colors.normal = kGrey;
            b.colors.highlighted = kMenuHover;
            b.colors.pressed = kMenuPressed;
            if (e.action) {
                b.onClick.AddListener(eng::Delegate<>(&barControl, e.action));
            } else {
                // The button's state stops the click and the label's colour shows it; neither does
                // the other's work.
                b.SetInteractable(false);
                label.color = kShadow;
            }
            y += 30.f;
        }
        auto& popup = drop.AddComponent<IfClickNotThisHidden>();
        // A press on the menu's own title must not count as a press elsewhere. Otherwise the menu
        // would be hidden first, and the click's OpenMenu would find it closed and open it again
        // instead of folding it away.
        popup.opener = &menuButtons[i]->transform();
        drop.AddComponent<CloseOnEscape>();
        // Added in loop order, because OpenMenu finds a menu by its index in this list.
        barControl.menus.emplace_back(&drop);
        // The index is copied, as each listener has to keep its own number after the loop has
        // moved on.
        menuButtons[i]->onClick.AddListener(
            [&barControl, i] { barControl.OpenMenu(static_cast<int>(i)); });
    }

    // 关于网际蜗牛: a small box in the middle of the window.
    auto& about = Child(window, "AboutBox");
    Place(about, (w - 380.f) * 0.5f, 200.f, 380.f, 190.f);
    Fill(about, chrome.panel, kGrey);
    Bevel(about, true, chrome.panel);
    auto& aboutText = Child(about, "Text");
    Place(aboutText, 20.f, 20.f, 340.f, 110.f);
    Text(aboutText, "网际蜗牛　版本 2.1<br><br>慢一点没关系，总会爬到的。", kTextSize, kBlack,
         eng::TextAlignH::Left, eng::TextAlignV::Top);
    // 146 is (380 - 88) / 2, which centres the button in the box.
    auto& aboutOk = PushButton(about, "OkButton", "确定", 146.f, 142.f, 88.f, 30.f, chrome.button);
    about.AddComponent<IfClickNotThisHidden>();
    about.AddComponent<CloseOnEscape>();
    // The captured reference stands for the object itself and not for a local variable, so the
    // listener still works after this function has returned.
    aboutOk.onClick.AddListener([&about] { about.SetActive(false); });
    // Switched off here because BrowserBar::Start hides the menus and the error page but not this
    // box. ShowAbout brings it on view.
    about.SetActive(false);

    // It must sit on the field or a parent of the label: BrowserBar looks for it from the topmost
    // object under a press, and a press where it finds none ends typing.
    auto& addressField = field.AddComponent<AddressField>();
    addressField.bar = &barControl;
    barControl.urlText = &urlLabel;
    barControl.errorPage = &error;
    barControl.aboutBox = &about;

    auto& browser = window.AddComponent<ExplorerController>();
    barControl.browser = &browser;
    browser.titleTemplate = TitleTemplate(sprites);
    browser.titleLayoutTransform = &tabs.transform();
    browser.WebPageTransform = &pages.transform();
    // The same label that BrowserBar types into, so the address of the page and the one being
    // typed share one place.
    browser.urlText = &urlLabel;
    // The cross and the 关闭 entry of the menu both end in the browser's UnShow.
    close->onClick.AddListener(eng::Delegate<>(&browser, &LayeredCanvas::UnShow));
    world.EndBuild(layer);
    return browser;
}

BrowserParts BrowserLayout::BuildBrowser(eng::World& world, const DesktopSprites& chrome,
                                         const BrowserContent& content,
                                         eng::GameObject* serviceHost) {
    BrowserParts parts;
    world.BeginBuild();
    parts.window = &BuildWindow(world, chrome, content.sprites);
    // BuildWindow returns the component on "Window", whose parent is the layer made by BuildLayer.
    parts.layer = parts.window->gameObject().parent();
    // Without a host from the caller the manager gets an object of its own, outside the browser's
    // layer, so hiding the window does not switch it off.
    eng::GameObject& host = serviceHost ? *serviceHost : world.CreateObject("ExplorerManager");
    auto& manager = host.AddComponent<ExplorerManager>();
    // The manager gets data and templates; the window it is linked to next has no tab or page in
    // it yet.
    manager.webpagesData = PageCatalogue(content, chrome);
    manager.explorerController = parts.window;
    manager.tiebaSo = content.forum;
    parts.manager = &manager;
    world.EndBuild(*parts.layer);
    return parts;
}

}  // namespace game
