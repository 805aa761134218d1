/*
 * Publishes the form's fields and its click handler by name, and records each click before running
 * onClick, if one is set.
 */
#include "TestForm.h"

#include "framework/TPublished.h"

const vcl::TPublished<TTestForm> TTestFormPublished(
    "TTestForm",
    {vcl::Field("ScrollBox1", &TTestForm::ScrollBox1), vcl::Field("Image1", &TTestForm::Image1),
     vcl::Field("Button1", &TTestForm::Button1)},
    {vcl::Method("Button1Click", &TTestForm::Button1Click)});

void TTestForm::Button1Click(vcl::TObject* Sender) {
  ++clicks;
  lastSender = Sender;
  if (onClick) onClick();
}
