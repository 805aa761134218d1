/* Code that start-up never runs, laid out after the rest of the program's code, so that the
   pages the kernel maps in around each page start-up runs hold code that runs too (about
   130 kB less resident at the first paint). Only the place of the code changes: a file listed
   here that starts to run at start-up costs resident memory, nothing else. GNU ld gives the
   statements of a -T script with INSERT the first pick of input sections and keeps its default
   layout for everything else. */
SECTIONS
{
  .text.cold :
  {
    /* The C++ runtime's demangler (for the terminate message) and the exception unwinder. */
    *libstdc++.a:cp-demangle.o(.text .text.*)
    *libstdc++.a:vmi_class_type_info.o(.text .text.*)
    *libstdc++.a:eh_personality.o(.text .text.*)
    *libgcc_eh.a:unwind-dw2.o(.text .text.*)
    *libgcc_eh.a:unwind-dw2-fde-dip.o(.text .text.*)
    /* FLTK's widgets, schemes, images and dialogs that this program never shows. */
    *libfltk.a:fl_symbols.o(.text .text.*)
    *libfltk.a:Fl_Input_.o(.text .text.*)
    *libfltk.a:Fl_Input.o(.text .text.*)
    *libfltk.a:Fl_Menu.o(.text .text.*)
    *libfltk.a:Fl_Menu_.o(.text .text.*)
    *libfltk.a:Fl_Menu_add.o(.text .text.*)
    *libfltk.a:Fl_Menu_Button.o(.text .text.*)
    *libfltk.a:fl_plastic.o(.text .text.*)
    *libfltk.a:fl_gtk.o(.text .text.*)
    *libfltk.a:fl_gleam.o(.text .text.*)
    *libfltk.a:fl_round_box.o(.text .text.*)
    *libfltk.a:fl_draw_image.o(.text .text.*)
    *libfltk.a:fl_read_image.o(.text .text.*)
    *libfltk.a:fl_ask.o(.text .text.*)
    *libfltk.a:fl_dnd.o(.text .text.*)
    *libfltk.a:fl_vertex.o(.text .text.*)
    *libfltk.a:Fl_Double_Window.o(.text .text.*)
    *libfltk.a:Fl_Shared_Image.o(.text .text.*)
    *libfltk.a:Fl_Bitmap.o(.text .text.*)
    *libfltk.a:Fl_XPM_Image.o(.text .text.*)
    *libfltk.a:Fl_Window_shape.o(.text .text.*)
    /* The click: reading the file and drawing the picture. */
    *libimage.a:DecodeGreyImage.cpp.o(.text .text.*)
    *libframework_core.a:TBitmap.cpp.o(.text .text.*)
    *libframework_fltk.a:BitmapImage.cpp.o(.text .text.*)
    *libruntime.a:TMemoryStream.cpp.o(.text .text.*)
    *libruntime.a:ReadOnlyFile.cpp.o(.text .text.*)
  }
}
INSERT AFTER .text;
