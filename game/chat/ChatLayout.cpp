/*
 * Builds the chat window in code and connects it to its controller and manager. The template
 * functions describe a contact entry, a message list, a message row and a reply button;
 * ChatController copies them while the chat runs, so their builders must not rely on anything that
 * ends with BuildChatWindow. BuildChatWindow lays out the fixed parts, hands their handles and the
 * templates to the controller, closes the build and then adds the manager. The helpers at the top
 * hold the anchoring, list and scrolling set-up that several of these parts share.
 */
#include "game/chat/ChatLayout.hpp"

#include "engine/core/RectTransform.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/ContentSizeFitter.hpp"
#include "engine/widgets/HorizontalLayout.hpp"
#include "engine/widgets/LayoutElement.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "engine/widgets/VerticalLayout.hpp"
#include "game/chat/BubbleFitter.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/chat/ChatReplyObject.hpp"
#include "game/chat/ChatText.hpp"
#include "game/chat/FriendObject.hpp"
#include "game/chat/MessageObject.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "game/desktop/DraggableUI.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

const glm::vec4 kEntrySelected{0.72f, 0.82f, 1.f, 1.f};
const glm::vec4 kEntryHover{0.9f, 0.94f, 1.f, 1.f};
const glm::vec4 kSeparator{0.86f, 0.86f, 0.86f, 1.f};
const glm::vec4 kReceivedBubble{0.93f, 0.93f, 0.93f, 1.f};
const glm::vec4 kReceivedRim{0.62f, 0.62f, 0.62f, 1.f};
const glm::vec4 kSentBubble{0.8f, 0.9f, 1.f, 1.f};
const glm::vec4 kSentRim{0.45f, 0.6f, 0.85f, 1.f};
const glm::vec4 kLink{0.f, 0.f, 0.8f, 1.f};

// A rect along the parent's top, stretching with its width: `left`/`right` margins, `top` down
// from the parent's top edge.
void StretchTop(eng::GameObject& go, float left, float top, float right, float h) {
    auto* rt = go.rectTransform();
    rt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rt->SetPivot({0.f, 1.f});
    // The anchors span the parent's width, so the size is a difference from it: margins of 62 and
    // 6 give -68, which is 176 in a parent 244 wide.
    rt->SetSizeDelta({-(left + right), h});
    // Y points up while `top` is measured downwards, hence the minus sign.
    rt->SetAnchoredPosition({left, -top});
}

// A list that grows downwards from its parent's top edge, as tall as its children ask.
eng::VerticalLayout& GrowingColumn(eng::GameObject& go, float spacing, eng::Padding padding) {
    auto* rt = go.rectTransform();
    rt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    // With the pivot on the top edge, extra height goes downwards and the first child keeps its
    // place.
    rt->SetPivot({0.5f, 1.f});
    rt->SetSizeDelta({0.f, 0.f});
    rt->SetAnchoredPosition({0.f, 0.f});
    auto& column = go.AddComponent<eng::VerticalLayout>();
    column.spacing = spacing;
    column.padding = padding;
    column.childForceExpandHeight = false;
    // Takes its height from the VerticalLayout on the same object, replacing the zero set above.
    // Without it the list would have no height of its own for the scroll view to work with.
    go.AddComponent<eng::ContentSizeFitter>().verticalFit = eng::FitMode::PreferredSize;
    return column;
}

// A one-pixel outline inside a rect, kept out of the rect's layout.
void Outline(eng::GameObject& parent, glm::vec4 color) {
    auto& rim = Child(parent, "Rim");
    rim.rectTransform()->StretchToParent();
    // The bubble stacks its children in a column; counted as one of them, the rim would take a
    // place beside the text instead of lying around it.
    rim.AddComponent<eng::LayoutElement>().ignoreLayout = true;
    // Two units: at least a pixel on a window two thirds of the design size, so that no edge
    // of a bubble falls between the pixels and vanishes.
    for (Side s : {Side::Top, Side::Left, Side::Bottom, Side::Right})
        Edge(rim, s, 2.f, 0.f, color);
}

// A scrolling, clipped view filling `parent` less a 3-pixel rim, on a white ground that takes
// the wheel.
eng::ScrollView& ScrollArea(eng::GameObject& parent, const std::string& name) {
    auto& go = Child(parent, name);
    Inset(go, 3.f, 3.f, 3.f, 3.f);
    Fill(go, nullptr, kWhite);
    // Messages and contact entries draw inside their own rects: only those in sight cost.
    go.AddComponent<eng::RectMask>().cullItems = true;
    auto& scroll = go.AddComponent<eng::ScrollView>();
    scroll.vertical = true;
    scroll.horizontal = false;
    return scroll;
}

}  // namespace

// One contact entry. Its parts add up to the fixed height of 60: a 48-unit avatar with 6 above and
// below. The texts start at 62, which is 6 + 48 and a gap of 8; the name covers 7 to 31 and the
// preview 34 to 51.
eng::Template ChatLayout::FriendLabelTemplate() {
    return eng::Template("FriendLabel", [](eng::GameObject& root) {
        auto& element = root.AddComponent<eng::LayoutElement>();
        element.minHeight = element.preferredHeight = 60.f;
        auto& back = Fill(root, nullptr, kWhite);
        Edge(root, Side::Bottom, 1.f, 0.f, kSeparator);

        auto& avatarGo = Child(root, "Avatar");
        Place(avatarGo, 6.f, 6.f, 48.f, 48.f);
        auto& avatar = Fill(avatarGo, nullptr, kWhite, false);
        avatar.preserveAspect = true;
        auto& nameGo = Child(root, "Name");
        StretchTop(nameGo, 62.f, 7.f, 6.f, 24.f);
        auto& name = Text(nameGo, "", 17.f, kBlack);
        name.wordWrap = false;
        name.ellipsis = true;
        // The preview shows the first line of the last message, ending with "…" where it is cut.
        auto& previewBox = Child(root, "LastMessage");
        StretchTop(previewBox, 62.f, 34.f, 6.f, 17.f);
        // The preview is given the whole message, line breaks included, so the 17-unit box has to
        // clip whatever comes after the first line.
        previewBox.AddComponent<eng::RectMask>();
        auto& previewGo = Child(previewBox, "Text");
        Inset(previewGo, 0.f, 0.f, 0.f, 0.f);
        // Top alignment keeps the first line inside the box; centred, a message of several lines
        // would show its middle.
        auto& preview =
            Text(previewGo, "", 14.f, kShadow, eng::TextAlignH::Left, eng::TextAlignV::Top);
        preview.wordWrap = false;
        preview.ellipsis = true;

        // The entry is wired inside the builder, to the objects just made for this copy, so that
        // no two contacts share a label or image.
        auto& entry = root.AddComponent<FriendObject>();
        entry.BackImage = &back;
        entry.UnShowTitleColor = kWhite;
        entry.ShowTitleColor = kEntrySelected;
        entry.HoverColor = kEntryHover;
        entry.labelObject = &root;
        entry.labelTransform = root.rectTransform();
        entry.avatarImage = &avatar;
        entry.friendName = &name;
        entry.lastMessage = &preview;
    });
}

// The list of bubbles for one contact. CreateNewFriendObject puts all contacts' lists under the
// same scroll view, where they would cover one another if they were visible together.
eng::Template ChatLayout::MessageListTemplate() {
    return eng::Template("MessageList", [](eng::GameObject& root) {
        GrowingColumn(root, 10.f, {10.f, 10.f, 10.f, 10.f});
        // Hidden until its contact is put on view.
        auto& group = root.AddComponent<eng::FadeGroup>();
        group.alpha = 0.f;
        // Transparency alone would not stop a hidden list from taking presses meant for the
        // conversation on view, or from hiding its links from ChatController::OnPress.
        group.blocksRaycasts = false;
    });
}

// One message row, for either direction. The horizontal layout places children in the order they
// are created, so the side of the avatar depends on when it is made, not on a position.
eng::Template ChatLayout::MessageTemplate(bool isSend) {
    return eng::Template(
        isSend ? "SendMessage" : "ReceiveMessage", [isSend](eng::GameObject& root) {
            // A row: the avatar on the sender's side, the bubble beside it.
            auto& row = root.AddComponent<eng::HorizontalLayout>();
            row.spacing = 8.f;
            row.childForceExpandWidth = false;
            row.childForceExpandHeight = false;
            // Pushes the whole row to the sender's side, as the bubble does not use up the
            // leftover width.
            row.childAlignment =
                isSend ? eng::ChildAlignment::UpperRight : eng::ChildAlignment::UpperLeft;

            // A function because it is called at one of two moments: before the bubble for a
            // received message, after it for a sent one.
            auto makeAvatar = [&]() -> eng::Image& {
                auto& go = Child(root, "Avatar");
                auto& element = go.AddComponent<eng::LayoutElement>();
                element.minWidth = element.preferredWidth = kAvatarSize;
                element.minHeight = element.preferredHeight = kAvatarSize;
                auto& image = Fill(go, nullptr, kWhite, false);
                image.preserveAspect = true;
                return image;
            };
            eng::Image* avatar = isSend ? nullptr : &makeAvatar();

            auto& bubble = Child(root, "Bubble");
            Fill(bubble, nullptr, isSend ? kSentBubble : kReceivedBubble);
            auto& column = bubble.AddComponent<eng::VerticalLayout>();
            column.padding = {10.f, 10.f, 7.f, 7.f};
            column.childForceExpandHeight = false;
            column.childAlignment = eng::ChildAlignment::MiddleLeft;  // one line sits mid-bubble
            auto& element = bubble.AddComponent<eng::LayoutElement>();
            // A floor, not a fixed height: a one-line bubble is as tall as the avatar, and longer
            // text makes it taller.
            element.minHeight = kAvatarSize;
            element.flexibleWidth = 0.f;  // as wide as the fitter says, not the row's leftover
            Outline(bubble, isSend ? kSentRim : kReceivedRim);
            auto& textGo = Child(bubble, "Text");
            auto& text = textGo.AddComponent<ChatText>();
            text.fontSize = 16.f;
            text.color = kBlack;
            text.alignV = eng::TextAlignV::Middle;
            text.linkColor = kLink;
            // The fitter turns the text's width into the bubble's preferred width. With a padding
            // of 20, text 99.2 wide gives 100 + 1 + 20 = 121, unless kBubbleMaxWidth is smaller;
            // then the text wraps.
            auto& fitter = bubble.AddComponent<BubbleFitter>();
            fitter.text = &text;
            fitter.element = &element;
            fitter.maxWidth = kBubbleMaxWidth;
            // Read from the column so that both agree. If the fitter counted less than the layout
            // takes away, a line that should fit would wrap.
            fitter.padding = column.padding->left + column.padding->right;

            // Made after the bubble, so it lands to the right of it. By now `avatar` is set for
            // both directions.
            if (isSend) avatar = &makeAvatar();
            auto& message = root.AddComponent<MessageObject>();
            message.IsSend = isSend;
            message.avatarImage = avatar;
            message.text = &text;
            message.fitter = &fitter;
        });
}

eng::Template ChatLayout::ReplyTemplate(const ChatWindowSprites& sprites) {
    // Copied so that the builder can hold it by value: the controller keeps the template after
    // BuildChatWindow has returned, when the `sprites` reference may no longer be valid.
    const eng::SpritePtr sprite = sprites.button;
    return eng::Template("Reply", [sprite](eng::GameObject& root) {
        Fill(root, sprite, kGrey);
        auto& column = root.AddComponent<eng::VerticalLayout>();
        column.padding = {12.f, 12.f, 6.f, 6.f};
        column.childForceExpandHeight = false;
        // The least height of a button; a reply that wraps to more lines makes it taller through
        // the column.
        root.AddComponent<eng::LayoutElement>().minHeight = 30.f;
        auto& rim = Child(root, "Rim");
        rim.rectTransform()->StretchToParent();
        // As in a bubble, the rim must stay out of the column, or it would be stacked with the
        // reply text.
        rim.AddComponent<eng::LayoutElement>().ignoreLayout = true;
        Bevel(rim, true, sprite);
        auto& textGo = Child(root, "Text");
        // Reply choices read blue, as the assistant's first hint tells the player to look for.
        auto& text = Text(textGo, "", kTextSize, glm::vec4(0.f, 0.f, 0.8f, 1.f),
                          eng::TextAlignH::Left, eng::TextAlignV::Middle);
        auto& button = root.AddComponent<eng::Button>();
        auto& reply = root.AddComponent<ChatReplyObject>();
        reply.replyText = &text;
        reply.button = &button;
    });
}

// Builds the window and its manager and returns handles to the layer, the controller and the
// manager. `managerHost` may be null, in which case the manager gets an object of its own.
ChatWindowParts ChatLayout::BuildChatWindow(eng::World& world, const ChatWindowSprites& sprites,
                                            std::shared_ptr<const MessageSo> so,
                                            eng::GameObject* managerHost,
                                            const std::string& title) {
    ChatWindowParts parts;
    world.BeginBuild();
    auto& layer = DesktopLayout::BuildLayer(world, "ChatLayer", 0);
    parts.layer = &layer;
    auto& window = Child(layer, "ChatWindow");
    auto* wrt = window.rectTransform();
    wrt->SetSizeDelta({kWidth, kHeight});
    wrt->SetAnchoredPosition({-380.f, 40.f});
    auto frame = FrameWindow(window, kWidth, title, sprites.panel, sprites.titleBar, sprites.icon);
    // The title bar is what the player grabs, but the target is the window's rect, so the whole
    // window moves with it.
    frame.titleBar->AddComponent<DraggableUI>().DragTargetRect = wrt;

    // The contact list.
    auto& contacts = Child(window, "Contacts");
    // The two columns line up by hand: contacts span 8 to 258 across and 42 to 652 down; the right
    // side starts at 266 and ends at 652 too, with replies at 476 + 176. Changing one height means
    // adjusting its neighbours.
    Place(contacts, 8.f, 42.f, 250.f, 610.f);
    auto& caption = Child(contacts, "Caption");
    Place(caption, 4.f, 0.f, 242.f, 24.f);
    Text(caption, "我的好友", kTextSize, kBlack);
    auto& listFrame = Child(contacts, "ListFrame");
    Place(listFrame, 0.f, 26.f, 250.f, 584.f);
    Fill(listFrame, nullptr, kWhite);
    Bevel(listFrame, false);
    auto& friendScroll = ScrollArea(listFrame, "FriendScroll");
    auto& friendArea = Child(friendScroll.gameObject(), "FriendArea");
    // Being a layout column, it orders entries by sibling position, which is what lets
    // ChatController::TopFriendLabel raise a contact by making it the first sibling.
    GrowingColumn(friendArea, 0.f, {});
    friendScroll.SetContent(friendArea.rectTransform());

    // The contact on view, the conversation and the replies.
    auto& nameBar = Child(window, "NameBar");
    Place(nameBar, 266.f, 42.f, 626.f, 30.f);
    auto& nameGo = Child(nameBar, "Name");
    Inset(nameGo, 6.f, 0.f, 6.f, 0.f);
    auto& nowName = Text(nameGo, "", 18.f, kBlack);
    nowName.wordWrap = false;
    // Shares the name bar with the contact's name: both fill the bar, and right alignment keeps
    // them apart. It is built visible; ChatController::ShowTyping settles whether it stays so.
    auto& typingGo = Child(nameBar, "Typing");
    Inset(typingGo, 6.f, 0.f, 8.f, 0.f);
    auto& typing =
        Text(typingGo, "对方正在输入…", 15.f, {0.35f, 0.35f, 0.35f, 1.f}, eng::TextAlignH::Right);
    typing.wordWrap = false;
    auto& conversation = Child(window, "Conversation");
    Place(conversation, 266.f, 74.f, 626.f, 396.f);
    Fill(conversation, nullptr, kWhite);
    Bevel(conversation, false);
    // Gets no content here, unlike the contact list: SwitchChatToFriend sets it to the list of the
    // contact being opened.
    auto& messageScroll = ScrollArea(conversation, "MessageScroll");
    auto& replies = Child(window, "Replies");
    Place(replies, 266.f, 476.f, 626.f, 176.f);
    Bevel(replies, false);
    auto& replyList = Child(replies, "ReplyList");
    Inset(replyList, 5.f, 5.f, 5.f, 5.f);
    auto& replyColumn = replyList.AddComponent<eng::VerticalLayout>();
    replyColumn.spacing = 4.f;
    // Keeps a few choices at their own height at the top instead of stretching them over the whole
    // reply area.
    replyColumn.childForceExpandHeight = false;

    // Filled in before EndBuild, since ChatController::Awake reads MessageScroll and TypingTmp and
    // skips whichever is empty.
    auto& controller = window.AddComponent<ChatController>();
    controller.ChatRectTrans = wrt;
    controller.FriendAreaTransform = friendArea.rectTransform();
    controller.NowNameTmp = &nowName;
    controller.TypingTmp = &typing;
    // The outer frame rather than the scroll view, so a press on the thin border around the
    // messages also counts as one in the conversation.
    controller.ConversationArea = &conversation;
    controller.MessageScroll = &messageScroll;
    controller.ChatReplyListTransform = replyList.rectTransform();
    controller.ReceiveMessageTemplate = MessageTemplate(false);
    controller.SendMessageTemplate = MessageTemplate(true);
    controller.FriendLabelTemplate = FriendLabelTemplate();
    controller.MessageListTemplate = MessageListTemplate();
    controller.ReplyTemplate = ReplyTemplate(sprites);
    parts.controller = &controller;
    // Minimise and close both hide the window; its desktop icon shows it again.
    const float barWidth = kWidth - 8.f;
    // Placed from the bar's right end: this button covers barWidth - 50 to barWidth - 28, then
    // come a gap of 2, the close button up to barWidth - 4 and a margin of 4.
    auto& minimise = PushButton(*frame.titleBar, "MinimiseButton", "_", barWidth - 50.f, 5.f, 22.f,
                                20.f, sprites.button);
    auto& close = PushButton(*frame.titleBar, "CloseButton", "×", barWidth - 26.f, 5.f, 22.f, 20.f,
                             sprites.button);
    for (auto* b : {&minimise, &close})
        b->onClick.AddListener(eng::Delegate<>(&controller, &LayeredCanvas::UnShow));
    world.EndBuild(layer);

    // Added after the window is set up: on a host built earlier the manager wakes at once (or
    // with the host's own build); either way the two are wired here as well.
    eng::GameObject& host = managerHost ? *managerHost : world.CreateObject("ChatManager");
    auto& manager = host.AddComponent<ChatManager>();
    manager.ChatController = &controller;
    // The manager and the controller are given the same catalogue, so a message or contact id
    // means the same entry to both.
    manager.messageSo = so;
    // Has to happen before the first reply button is made, because a button is handed the
    // controller's manager at its creation.
    controller.Init(&manager, so);
    parts.manager = &manager;
    return parts;
}

}  // namespace game
