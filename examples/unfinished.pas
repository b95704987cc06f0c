program Unfinished;
{ The var section below declares nothing: a batch run stops at it, leaves
  this file untouched and reports the line in Tolmar.LOG. }
var
begin
writeln('one');
end.
