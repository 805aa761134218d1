/*
 * Checks how CreateForm builds a form from its class's published table and its text description,
 * which together give the components, their properties, the form's fields and the events bound by
 * method name. TTestForm covers the good path and scaling. TBadForm has one table and gets a new
 * description for each failing case, while two more classes lack either the table or the
 * description. The fixture's application scope provides the global Application that the tests
 * create forms through and that owns those forms.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "TestForm.h"
#include "framework/TApplicationScope.h"
#include "framework/TBitmap.h"
#include "framework/TPicture.h"
#include "framework/TPublished.h"
#include "framework/streaming/ProgramResources.h"
#include "runtime/Exception.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// A form whose description each case supplies.
class TBadForm : public vcl::TForm {
 public:
  // Left without a value here, since the streaming fills them. Each field in the table must get
  // its component; the FieldWithoutAComponent case shows that one left out is an error.
  vcl::TScrollBox* ScrollBox1;
  vcl::TImage* Image1;
  vcl::TButton* Button1;
  void Button1Click(vcl::TObject*) {}
  explicit TBadForm(vcl::TComponent* Owner) : vcl::TForm(Owner) {}
};
// The strings are what a description's object names and event values are matched with, so they
// must be spelled as there. A field or method missing from this table is unknown to the streaming
// even if the class has it.
const vcl::TPublished<TBadForm> TBadFormPublished(
    "TBadForm",
    {vcl::Field("ScrollBox1", &TBadForm::ScrollBox1), vcl::Field("Image1", &TBadForm::Image1),
     vcl::Field("Button1", &TBadForm::Button1)},
    {vcl::Method("Button1Click", &TBadForm::Button1Click)});

// Has no TPublished object, so CreateForm must refuse it.
class TUnlistedForm : public vcl::TForm {
 public:
  using vcl::TForm::TForm;
};

class TTextlessForm : public vcl::TForm {
 public:
  using vcl::TForm::TForm;
};
// Has a table but no description, so the failure comes from the missing resource.
const vcl::TPublished<TTextlessForm> TTextlessFormPublished("TTextlessForm", {}, {});

class FormStreamingTest : public testing::Test {
 protected:
  // A new one for each test, so that ComponentCount starts at 0 and the form names are free again.
  vcl::TApplicationScope app_;
};

TEST_F(FormStreamingTest, FillsTheFieldsSetsEveryStoredPropertyAndBindsTheEventByName) {
  TTestForm* form = nullptr;
  vcl::Application->CreateForm(form);

  EXPECT_EQ(form->Name(), "TestForm");
  EXPECT_EQ(form->Caption(), "Test form");
  EXPECT_EQ(form->Left(), 192);
  EXPECT_EQ(form->Top(), 114);
  EXPECT_EQ(form->Width(), 347);
  EXPECT_EQ(form->Height(), 256);
  EXPECT_EQ(form->Color(), vcl::clBtnFace);
  EXPECT_EQ(form->Font().Charset(), 1);  // DEFAULT_CHARSET, a macro where <windows.h> is in
  EXPECT_EQ(form->Font().Color(), vcl::clWindowText);
  EXPECT_EQ(form->Font().Height(), -11);
  EXPECT_EQ(form->Font().Name(), "MS Sans Serif");
  EXPECT_TRUE(form->Font().Style().empty());
  EXPECT_FALSE(form->OldCreateOrder());
  EXPECT_EQ(form->PixelsPerInch(), 96);
  EXPECT_EQ(form->TextHeight(), 13);

  // The order is that of the description, with an enclosed object right after the one around it:
  // ScrollBox1, then Image1 inside it, then Button1.
  ASSERT_EQ(form->ComponentCount(), 3);
  EXPECT_EQ(form->Components(0), form->ScrollBox1);
  EXPECT_EQ(form->Components(1), form->Image1);
  EXPECT_EQ(form->Components(2), form->Button1);

  const vcl::TScrollBox* box = form->ScrollBox1;
  EXPECT_EQ(box->Name(), "ScrollBox1");
  EXPECT_EQ(box->Parent(), form);
  EXPECT_EQ((std::array{box->Left(), box->Top(), box->Width(), box->Height()}),
            (std::array{24, 16, 185, 145}));
  EXPECT_EQ(box->TabOrder(), 0);
  EXPECT_FALSE(box->TabStop());

  const vcl::TImage* image = form->Image1;
  EXPECT_EQ(image->Parent(), box) << "the enclosing object is the parent";
  EXPECT_EQ(image->Owner(), form) << "the form owns every component";
  EXPECT_EQ((std::array{image->Left(), image->Top(), image->Width(), image->Height()}),
            (std::array{0, 0, 105, 105}));
  EXPECT_TRUE(image->AutoSize());
  // With no picture there is nothing to size to, so AutoSize leaves the stored 105 by 105 alone.
  EXPECT_TRUE(image->Picture()->Empty());

  const vcl::TButton* button = form->Button1;
  EXPECT_EQ(button->Parent(), form);
  EXPECT_EQ((std::array{button->Left(), button->Top(), button->Width(), button->Height()}),
            (std::array{216, 24, 75, 25}));
  EXPECT_EQ(button->Caption(), "Button1");
  EXPECT_EQ(button->TabOrder(), 1);
  EXPECT_TRUE(button->TabStop());

  // The description holds only the method's name. The click shows that it was bound to this form
  // object, with the button as the sender.
  ASSERT_TRUE(button->OnClick());
  form->Button1->Click();
  EXPECT_EQ(form->clicks, 1);
  EXPECT_EQ(form->lastSender, form->Button1);
}

TEST_F(FormStreamingTest, ASecondFormOfTheSameClassGetsANumberedName) {
  TTestForm* first = nullptr;
  TTestForm* second = nullptr;
  vcl::Application->CreateForm(first);
  // Both forms ask for the name TestForm, and names are unique within the owner, here Application,
  // so the second gets a suffix rather than an error.
  vcl::Application->CreateForm(second);
  EXPECT_EQ(first->Name(), "TestForm");
  EXPECT_EQ(second->Name(), "TestForm_1");
}

struct BadDescription {
  const char* name;
  const char* text;
  const char* error;
};

class BadDescriptionTest : public FormStreamingTest,
                           public testing::WithParamInterface<BadDescription> {};

TEST_P(BadDescriptionTest, IsAnErrorNamingTheLineAndLeavesNoForm) {
  // Each case registers under the same name, so within one process the text given last has to
  // replace the one before.
  vcl::RegisterProgramResource("TBadForm", GetParam().text);
  TBadForm* form = nullptr;
  // Caught by hand rather than with EXPECT_THROW, because the message is checked too. FAIL reports
  // and returns from the test, so the checks after the block run only when an exception came.
  try {
    vcl::Application->CreateForm(form);
    FAIL() << "the description was accepted";
  } catch (const runtime::Exception& E) {
    // The class and the word "line" open each message; the row's text then pins the reason and, in
    // most rows, the line number.
    EXPECT_THAT(E.Message(), StartsWith("Error reading form TBadForm: line "));
    EXPECT_THAT(E.Message(), HasSubstr(GetParam().error));
  }
  // By the time of the error the form may already have children. The reference must be null again
  // and nothing may stay in Application's list.
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(vcl::Application->ComponentCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Streaming, BadDescriptionTest,
    testing::Values(
        BadDescription{"UnknownClass",
                       "object BadForm: TBadForm\n"
                       "  object Button1: TFancyButton\n"
                       "  end\n"
                       "end\n",
                       "line 2: unknown class 'TFancyButton'"},
        BadDescription{"UnknownPropertyOfAControl",
                       "object BadForm: TBadForm\n"
                       "  object Button1: TButton\n"
                       "    Left = 8\n"
                       "    Colour = clBtnFace\n"
                       "  end\n"
                       "end\n",
                       "line 4: unknown property 'Colour' of TButton"},
        BadDescription{"UnknownPropertyOfTheForm",
                       "object BadForm: TBadForm\n"
                       "  Scaled = False\n"
                       "end\n",
                       "line 2: unknown property 'Scaled' of TBadForm"},
        BadDescription{"UnknownField",
                       "object BadForm: TBadForm\n"
                       "  object Button2: TButton\n"
                       "  end\n"
                       "end\n",
                       "line 2: unknown field 'Button2' of TBadForm"},
        BadDescription{"UnknownMethod",
                       "object BadForm: TBadForm\n"
                       "  object Button1: TButton\n"
                       "    OnClick = Button2Click\n"
                       "  end\n"
                       "end\n",
                       "line 3: unknown method 'Button2Click' of TBadForm"},
        BadDescription{"FieldWithoutAComponent",
                       "object BadForm: TBadForm\n"
                       "  object ScrollBox1: TScrollBox\n"
                       "  end\n"
                       "  object Button1: TButton\n"
                       "  end\n"
                       "end\n",
                       "line 1: field 'Image1' of TBadForm has no component in the description"},
        BadDescription{"FieldOfAnotherClass",
                       "object BadForm: TBadForm\n"
                       "  object Button1: TImage\n"
                       "  end\n"
                       "end\n",
                       "line 2: field 'Button1' of TBadForm cannot hold a TImage"},
        BadDescription{"StringForAnInteger",
                       "object BadForm: TBadForm\n"
                       "  object Button1: TButton\n"
                       "    Left = '8'\n"
                       "  end\n"
                       "end\n",
                       "line 3: property 'Left' of TButton expects an integer, not '8'"},
        BadDescription{"IntegerForABoolean",
                       "object BadForm: TBadForm\n"
                       "  object ScrollBox1: TScrollBox\n"
                       "    object Image1: TImage\n"
                       "      AutoSize = 1\n"
                       "    end\n"
                       "  end\n"
                       "end\n",
                       "line 4: property 'AutoSize' of TImage expects True or False, not 1"},
        BadDescription{"UnknownColour",
                       "object BadForm: TBadForm\n"
                       "  Color = clPurple\n"
                       "end\n",
                       "line 2: property 'Color' of TBadForm expects a colour, not clPurple"},
        BadDescription{"UnknownCharset",
                       "object BadForm: TBadForm\n"
                       "  Font.Charset = KLINGON_CHARSET\n"
                       "end\n",
                       "line 2: property 'Font.Charset' of TBadForm expects a character set"},
        BadDescription{"UnknownFontStyle",
                       "object BadForm: TBadForm\n"
                       "  Font.Style = [fsBold, fsBlink]\n"
                       "end\n",
                       "expects a set of font styles, not [fsBold, fsBlink]"},
        BadDescription{"StringForAnEvent",
                       "object BadForm: TBadForm\n"
                       "  object Button1: TButton\n"
                       "    OnClick = 'Button1Click'\n"
                       "  end\n"
                       "end\n",
                       "line 3: property 'OnClick' of TButton expects a method name"},
        BadDescription{"ControlsInsideAnImage",
                       "object BadForm: TBadForm\n"
                       "  object ScrollBox1: TScrollBox\n"
                       "    object Image1: TImage\n"
                       "      object Button1: TButton\n"
                       "      end\n"
                       "    end\n"
                       "  end\n"
                       "end\n",
                       "line 4: TImage cannot contain controls"},
        BadDescription{"DuplicateName",
                       "object BadForm: TBadForm\n"
                       "  object Button1: TButton\n"
                       "  end\n"
                       "  object Button1: TButton\n"
                       "  end\n"
                       "end\n",
                       "line 4: A component named Button1 already exists"},
        BadDescription{"RootOfAnotherClass",
                       "object BadForm: TOtherForm\n"
                       "end\n",
                       "line 1: the description is of class TOtherForm, not TBadForm"},
        BadDescription{"SyntaxErrorFromTheReader",
                       "object BadForm: TBadForm\n"
                       "  Left 8\n"
                       "end\n",
                       "line 2: "}),
    [](const testing::TestParamInfo<BadDescription>& Info) { return Info.param.name; });

// Takes the needs one at a time: no table, then a table without a description, then a plain TForm,
// which is created without either being supplied here.
TEST_F(FormStreamingTest, AFormClassNeedsItsPublishedTableAndItsDescription) {
  try {
    TUnlistedForm* unlisted = nullptr;
    vcl::Application->CreateForm(unlisted);
    FAIL();
  } catch (const runtime::Exception& E) {
    EXPECT_THAT(E.Message(), HasSubstr("TUnlistedForm has no published-members table"));
  }
  try {
    TTextlessForm* textless = nullptr;
    vcl::Application->CreateForm(textless);
    FAIL();
  } catch (const runtime::Exception& E) {
    EXPECT_EQ(E.Message(), "Resource TTextlessForm not found");
  }
  EXPECT_EQ(vcl::Application->ComponentCount(), 0);

  // A plain form has nothing to stream.
  vcl::TForm* plain = nullptr;
  vcl::Application->CreateForm(plain);
  EXPECT_EQ(plain->ControlCount(), 0);
}

TEST_F(FormStreamingTest, AtAnotherResolutionTheFontAndTheControlsScaleButNotTheForm) {
  TTestForm* form = nullptr;
  vcl::Application->CreateForm(form);
  // The stored sizes are for 96 dpi, so the numbers below hold only if the form starts there.
  ASSERT_EQ(form->PixelsPerInch(), 96) << "the tests' screens have 96 dpi";
  // What a window moved to a screen of 120 dpi makes of it.
  form->ScaleTo(120);

  EXPECT_EQ(form->Font().Height(), -14) << "-11 at 96 dpi is -13.75 at 120";
  EXPECT_EQ(form->PixelsPerInch(), 120);
  // Read after scaling, as it is the height of the new font. Were it still 13, scaled would return
  // its argument and the checks on the controls would pass with nothing scaled.
  const int textHeight = form->TextHeight();
  EXPECT_GT(textHeight, 13);
  // Controls follow the ratio of the text heights, not 120 / 96, rounded to the nearest by adding
  // half of 13. With a text height of 16, for example, 24 becomes (384 + 6) / 13 = 30 and 105
  // becomes 1686 / 13 = 129.
  auto scaled = [&](int Value) { return (Value * textHeight + 13 / 2) / 13; };
  EXPECT_EQ((std::array{form->ScrollBox1->Left(), form->ScrollBox1->Top(),
                        form->ScrollBox1->Width(), form->ScrollBox1->Height()}),
            (std::array{scaled(24), scaled(16), scaled(185), scaled(145)}));
  EXPECT_EQ((std::array{form->Button1->Left(), form->Button1->Top(), form->Button1->Width(),
                        form->Button1->Height()}),
            (std::array{scaled(216), scaled(24), scaled(75), scaled(25)}));
  EXPECT_EQ(form->Image1->Width(), scaled(105)) << "controls inside controls scale too";
  EXPECT_EQ(form->Width(), 347) << "the stored outer size stays";
  EXPECT_EQ(form->Height(), 256);

  vcl::TBitmap bitmap;
  bitmap.SetWidth(256);
  bitmap.SetHeight(256);
  // Image1 has AutoSize on, so it takes the bitmap's own size in place of its scaled one. At a
  // text height of 16 a scaled picture would be 315 wide.
  form->Image1->Picture()->Assign(&bitmap);
  EXPECT_EQ(form->Image1->Width(), 256) << "pictures keep their pixel size";
  EXPECT_EQ(form->Image1->Height(), 256);
}

}  // namespace
