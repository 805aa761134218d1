object AppTestForm: TAppTestForm
  Left = 100
  Top = 80
  Width = 240
  Height = 140
  Caption = 'Application test'
end
