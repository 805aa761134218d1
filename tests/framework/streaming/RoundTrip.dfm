object RoundTrip: TRoundTripForm
  Caption = 'It''s ä "quoted" \ text'
  Tag = -1
  object Inner: TInner
  end
end
